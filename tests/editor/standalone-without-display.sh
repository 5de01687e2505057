#!/usr/bin/env bash
# The Standalone app started where there is no display (DISPLAY unset, or naming an X server
# that does not exist): it says why in one line on the standard error and ends with status 2,
# without crashing and without opening anything. Runs in its own temporary HOME.
#
#   standalone-without-display.sh STANDALONE_APP
set -u

if [ $# -lt 1 ]; then
    echo "usage: $0 STANDALONE_APP" >&2
    exit 2
fi

app=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-nodisplay-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

number=$(( 700 + RANDOM % 200 ))
while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do number=$(( number + 1 )); done

check()
{
    local label=$1; shift
    env "$@" HOME="$work" timeout 60 "$app" >"$work/out" 2>"$work/err"
    local status=$?
    local lines
    lines=$(wc -l < "$work/err")

    if [ "$status" -ne 2 ]; then
        echo "FAIL ($label): ended with status $status, not 2"; failures=$(( failures + 1 ))
    elif [ "$lines" -ne 1 ] || ! grep -q "^Velmora: no display.*DISPLAY" "$work/err"; then
        echo "FAIL ($label): the standard error holds $lines lines, not the one reason:"; sed 's/^/  /' "$work/err"
        failures=$(( failures + 1 ))
    elif [ -s "$work/out" ]; then
        echo "FAIL ($label): printed to the standard output:"; sed 's/^/  /' "$work/out"
        failures=$(( failures + 1 ))
    else
        echo "ok ($label): $(cat "$work/err")"
    fi
}

check "DISPLAY unset" -u DISPLAY
check "DISPLAY empty" DISPLAY=
check "DISPLAY names no server" DISPLAY=":${number}"

if [ "$failures" -ne 0 ]; then
    echo "0 passed, 1 failed"
    exit 1
fi
echo "1 passed, 0 failed"
