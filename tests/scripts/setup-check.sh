#!/usr/bin/env bash
# scripts/setup on a machine where a package is missing, for three kinds of user:
#   - root: apt-get is run directly;
#   - a normal user with sudo: apt-get is run through sudo;
#   - a normal user without sudo (a Debian installed with a root password): nothing is run,
#     the missing packages and the root command that installs them are named on stderr, and
#     the status is not 0.
# A further run with nothing missing asks for nothing. dpkg-query, sudo and apt-get are
# stand-ins that record their calls; the normal user is "nobody" (through setpriv, when this
# runs as root) and sees no sudo on its PATH. Always cleans up.
#
#   setup-check.sh SOURCE_FOLDER
set -u

if [ $# -lt 1 ]; then
    echo "usage: $0 SOURCE_FOLDER" >&2
    exit 2
fi

source=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-setup-XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

failures=0 passes=0
fail() { echo "FAIL: $*"; sed 's/^/  | /' "$work/out" | head -20; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }

# The script is copied where any user can read it: the checkout may sit in root's home.
cp "$source/scripts/setup" "$work/setup"
chmod 755 "$work/setup"

# Every command of the system except sudo, so that "no sudo" holds wherever this runs.
mkdir -p "$work/system" "$work/standins" "$work/standins-sudo"
for folder in /usr/local/bin /usr/bin /bin /usr/sbin /sbin; do
    [ -d "$folder" ] || continue
    for tool in "$folder"/*; do
        name=${tool##*/}
        [ "$name" = sudo ] || [ -e "$work/system/$name" ] || ln -s "$tool" "$work/system/$name"
    done
done

# dpkg-query reports the package named in $work/missing as not installed, every other one as
# installed; apt-get and sudo only record their calls.
cat > "$work/standins/dpkg-query" <<EOF
#!/bin/sh
for last; do :; done
if [ -s "$work/missing" ] && [ "\$last" = "\$(cat "$work/missing")" ]; then exit 1; fi
printf 'install ok installed'
EOF
printf '#!/bin/sh\necho "apt-get $*" >> "%s/calls"\n' "$work" > "$work/standins/apt-get"
printf '#!/bin/sh\necho "sudo $*" >> "%s/calls"\n"$@"\n' "$work" > "$work/standins-sudo/sudo"
chmod 755 "$work"/standins/* "$work"/standins-sudo/*

# As root the user can be changed; otherwise the runs as "nobody" are the caller's own.
asNobody=()
if [ "$(id -u)" -eq 0 ]; then asNobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi

# run USER(root|nobody) SUDO(with|without) MISSING-PACKAGE: the status, calls and output.
run()
{
    local user=$1 sudo=$2
    printf '%s' "$3" > "$work/missing"
    rm -f "$work/calls"; : > "$work/calls"; chmod 666 "$work/calls"
    local path="$work/standins:$work/system"
    [ "$sudo" = with ] && path="$work/standins-sudo:$path"
    local prefix=()
    [ "$user" = nobody ] && prefix=("${asNobody[@]}")
    "${prefix[@]}" env -i HOME="$work" PATH="$path" bash "$work/setup" --if-missing >"$work/out" 2>&1
    status=$?
}

if [ "$(id -u)" -eq 0 ]; then
    run root without cmake
    if [ "$status" -eq 0 ] && grep -q "^apt-get install .*cmake" "$work/calls" && ! grep -q "^sudo" "$work/calls"; then
        pass "as root, apt-get is run directly"
    else
        fail "as root: status $status, calls: $(tr '\n' ';' < "$work/calls")"
    fi
fi

if [ "$(id -u)" -eq 0 ] || ! command -v sudo >/dev/null; then
    run nobody with cmake
    if [ "$status" -eq 0 ] && grep -q "^sudo apt-get install .*cmake" "$work/calls"; then
        pass "a user with sudo installs through sudo"
    else
        fail "with sudo: status $status, calls: $(tr '\n' ';' < "$work/calls")"
    fi

    run nobody without cmake
    if [ "$status" -eq 0 ]; then
        fail "without sudo, a missing package ended with status 0"
    elif [ -s "$work/calls" ]; then
        fail "without sudo, something was tried: $(tr '\n' ';' < "$work/calls")"
    elif grep -q "not found" "$work/out"; then
        fail "without sudo, a command was not found"
    elif ! grep -q "missing: cmake$" "$work/out" || ! grep -q "as root" "$work/out" \
        || ! grep -q "apt-get install .* cmake$" "$work/out"; then
        fail "without sudo, the missing package and its root command are not named"
    else
        pass "without sudo, the missing package and how root installs it are named, status $status"
    fi

    run nobody without ""
    if [ "$status" -eq 0 ] && [ ! -s "$work/calls" ] && [ ! -s "$work/out" ]; then
        pass "without sudo and with nothing missing, nothing is asked for"
    else
        fail "without sudo and nothing missing: status $status, calls: $(tr '\n' ';' < "$work/calls")"
    fi
else
    echo "skipped the runs as another user: they need root, or a machine without sudo"
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
