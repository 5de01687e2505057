#!/usr/bin/env bash
# Runs the LV2's description step, the helper that the build runs on the plug-in binary (it
# builds the editor to describe the UI), on a copy of the binary and on a virtual display of
# its own that has no window manager, as on many build machines and in containers. Nothing in
# the helper catches X errors, so one would end it. The step must succeed, report no X error
# and write the same descriptions that the build put into the bundle.
#
#   lv2-description-check.sh HELPER LV2_BINARY
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 HELPER LV2_BINARY" >&2
    exit 2
fi

helper=$1 binary=$2
bundle=$(dirname "$binary")
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-lv2-description-XXXXXX")
xvfbPid=""

stopServer()
{
    [ -n "$xvfbPid" ] || return 0
    kill "$xvfbPid" 2>/dev/null
    wait "$xvfbPid" 2>/dev/null
    xvfbPid=""
}

cleanup()
{
    stopServer
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

command -v Xvfb >/dev/null && command -v xlsatoms >/dev/null || { echo "FAIL: Xvfb or xlsatoms is missing"; exit 1; }

# The helper writes its descriptions beside the binary it is given; the plug-in may write
# settings under HOME.
export HOME="$work/home"
mkdir -p "$HOME" "$work/plugin"
cp "$binary" "$work/plugin/" || { echo "FAIL: cannot copy $binary"; exit 1; }

# Display numbers are spread by process id rather than left to the server, which could take
# a number that another test's server is still giving up. The server reports its number once
# it accepts connections.
display=""
for attempt in 0 1 2 3 4 5; do
    number=$(( 200 + ($$ * 7919 + attempt * 104729) % 30000 ))
    [ -e "/tmp/.X${number}-lock" ] && continue
    : >"$work/ready"
    timeout -k 5 170 Xvfb ":${number}" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3>"$work/ready" >/dev/null 2>&1 &
    xvfbPid=$!

    for _ in $(seq 1 100); do
        [ -s "$work/ready" ] && break
        kill -0 "$xvfbPid" 2>/dev/null || break
        sleep 0.1
    done

    if [ -s "$work/ready" ]; then
        display=":${number}"
        break
    fi

    stopServer
done

[ -n "$display" ] || { echo "FAIL: could not start a virtual display"; exit 1; }

# Only a window manager makes the atom that JUCE asks windows about; with it present this
# would check nothing.
if DISPLAY="$display" xlsatoms -name WM_STATE 2>/dev/null | grep -q WM_STATE; then
    echo "FAIL: the new display already knows WM_STATE, so it cannot stand for one without a window manager"
    exit 1
fi

DISPLAY="$display" timeout -k 5 120 "$helper" "$work/plugin/$(basename "$binary")" >"$work/output" 2>&1
status=$?

if [ "$status" -ne 0 ] || grep -q "X Error" "$work/output"; then
    echo "FAIL: the description step ended with status $status on a display without a window manager:"
    head -40 "$work/output"
    exit 1
fi

for description in manifest dsp ui; do
    if ! cmp -s "$work/plugin/$description.ttl" "$bundle/$description.ttl"; then
        echo "FAIL: $description.ttl differs from the one the build wrote (or is missing)"
        exit 1
    fi
done

echo "PASS: the description step describes the plug-in and its editor on a display without a window manager"
