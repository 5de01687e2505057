#!/usr/bin/env bash
# A newcomer's first run of scripts/install-and-run on a machine without a display (over ssh,
# say), with every package already installed:
#   - it asks for no package (neither sudo nor apt-get is run),
#   - its build prints no warning,
#   - it installs the VST3 and the LV2 bundle into the user's home,
#   - it says that the Standalone needs a display and ends with status 0;
# then once more with DISPLAY naming an X server that does not exist, where the Standalone
# itself finds no display. Runs in its own temporary HOME and always cleans up.
#
#   install-and-run-check.sh SOURCE_FOLDER
set -u

if [ $# -lt 1 ]; then
    echo "usage: $0 SOURCE_FOLDER" >&2
    exit 2
fi

source=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail()
{
    echo "FAIL: $*"
    echo "output of the last run:"; sed 's/^/  /' "$work/run.log" 2>/dev/null | tail -30
    echo "0 passed, 1 failed"
    exit 1
}

# The build keeps using the real compiler cache, which lives under the real HOME.
if command -v ccache >/dev/null; then
    CCACHE_DIR=${CCACHE_DIR:-$(ccache --get-config cache_dir)}
    export CCACHE_DIR
fi

# Stand-ins that record being called: with everything installed, neither may be.
mkdir -p "$work/bin" "$work/home"
for tool in sudo apt-get; do
    printf '#!/bin/sh\necho "%s $*" >> "%s/package-calls"\nexit 1\n' "$tool" "$work" > "$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done

run()
{
    env "$@" HOME="$work/home" PATH="$work/bin:$PATH" bash "$source/scripts/install-and-run" >"$work/run.log" 2>&1
}

run -u DISPLAY
status=$?

[ ! -e "$work/package-calls" ] || fail "packages were asked for although all are installed: $(cat "$work/package-calls")"
[ "$status" -eq 0 ] || fail "install-and-run ended with status $status without a display"
if grep -qi "warning" "$work/run.log"; then
    fail "the build printed warnings: $(grep -i "warning" "$work/run.log" | head -5)"
fi
for installed in ".vst3/Velmora.vst3/Contents/x86_64-linux/Velmora.so" ".lv2/Velmora.lv2/manifest.ttl" ".lv2/Velmora.lv2/libVelmora.so"; do
    [ -f "$work/home/$installed" ] || fail "nothing installed at ~/$installed"
done
grep -q "The plug-ins are installed. The Standalone app needs a display" "$work/run.log" \
    || fail "it did not say that the Standalone needs a display"
grep -qi "segmentation\|core dumped" "$work/run.log" && fail "something crashed"
echo "without DISPLAY: installed, no package asked for, no warning, the Standalone needs a display"

# A display name that leads nowhere: the Standalone is started and says why it cannot open.
number=$(( 700 + RANDOM % 200 ))
while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do number=$(( number + 1 )); done
run DISPLAY=":${number}"
status=$?

[ "$status" -eq 0 ] || fail "install-and-run ended with status $status with an unreachable display"
grep -q "Velmora: no display" "$work/run.log" || fail "the Standalone did not say that it found no display"
grep -q "The plug-ins are installed. The Standalone app needs a display" "$work/run.log" \
    || fail "it did not say that the Standalone needs a display"
echo "with an unreachable DISPLAY: the Standalone said why, and the script ended well"

echo "1 passed, 0 failed"
exit 0
