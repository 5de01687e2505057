#!/usr/bin/env bash
# Runs the built LV2 in jalv on a private JACK dummy server and lets VelmoraJackProbe play a
# test signal through it and check what comes back. Starts and stops its own jackd and jalv,
# with bounded waits, and always cleans up.
#
#   jalv-check.sh PROBE TEST_HOST LV2_BUNDLE PLUGIN_URI MODE [ID=value ...]
#
# MODE is the probe's check (passes, bypass, darker, thinner, recovers) or enabled-off: the bypass check
# with the LV2 "enabled" port set to 0 through jalv's console ("set enabled 0": jalv 1.6
# ignores -c for that designated port), or view: no signal, but what jalv (jalv.gtk3 on a
# display of its own) is told of the nine parameters must be the loaded state. ID=value pairs
# make a saved state (the plug-in's own state block) that jalv loads with -l.
set -u

if [ $# -lt 5 ]; then
    echo "usage: $0 PROBE TEST_HOST LV2_BUNDLE PLUGIN_URI MODE [ID=value ...]" >&2
    exit 2
fi

probe=$1 testHost=$2 bundle=$3 uri=$4 mode=$5
shift 5

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-jalv-XXXXXX")
server="velmora-${mode}-$$"
client="velmora-jalv-$$"
jackdPid="" jalvPid="" probePid="" xvfbPid=""

stopProcess()
{
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
}

cleanup()
{
    exec 3>&- 2>/dev/null || true
    stopProcess "$probePid"
    stopProcess "$jalvPid"
    stopProcess "$jackdPid"
    stopProcess "$xvfbPid"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

export HOME="$work/home"
export JACK_DEFAULT_SERVER="$server"
export JACK_NO_AUDIO_RESERVATION=1
export JACK_NO_START_SERVER=1
export LV2_PATH="$(dirname "$bundle")"
mkdir -p "$HOME"

# Each process also has a time limit of its own, so nothing outlives a run that is killed.
timeout -k 5 170 jackd -n "$server" -r -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
jackdPid=$!

up=no
for _ in $(seq 1 100); do
    if timeout 2 jack_lsp >/dev/null 2>&1; then up=yes; break; fi
    kill -0 "$jackdPid" 2>/dev/null || break
    sleep 0.1
done

if [ "$up" != yes ]; then
    echo "jackd did not come up"; cat "$work/jackd.log"
    exit 2
fi

jalvArgs=(-n "$client" -x)
probeMode=$mode

[ "$mode" = enabled-off ] && probeMode=bypass

if [ $# -gt 0 ]; then
    "$testHost" --write-lv2-state "$work/state" "$@" || { echo "cannot write the state folder"; exit 2; }
    jalvArgs+=(-l "$work/state")
fi

jalv=jalv

if [ "$mode" = view ]; then
    # The console jalv drops what the plug-in tells it; jalv.gtk3 hands it on to its controls
    # and, with -d, prints it. It needs a display: one of this check's own.
    command -v jalv.gtk3 >/dev/null && command -v Xvfb >/dev/null || { echo "FAIL: jalv.gtk3 or Xvfb is missing"; exit 1; }
    number=$(( 300 + RANDOM % 200 ))
    while [ -e "/tmp/.X${number}-lock" ]; do number=$(( number + 1 )); done
    timeout -k 5 170 Xvfb ":${number}" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfbPid=$!
    export DISPLAY=":${number}"
    for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    jalv=jalv.gtk3
    jalvArgs+=(-d)
fi

# jalv reads commands from its standard input and quits at its end: keep a pipe open.
mkfifo "$work/commands"
timeout -k 5 170 stdbuf -oL -eL "$jalv" "${jalvArgs[@]}" "$uri" <"$work/commands" >"$work/jalv.log" 2>&1 &
jalvPid=$!
exec 3>"$work/commands"

if [ "$mode" = enabled-off ]; then
    echo "set enabled 0" >&3
    confirmed=no
    for _ in $(seq 1 200); do
        if grep -q "enabled = 0" "$work/jalv.log"; then confirmed=yes; break; fi
        kill -0 "$jalvPid" 2>/dev/null || break
        sleep 0.1
    done

    if [ "$confirmed" != yes ]; then
        echo "jalv did not confirm enabled = 0"; cat "$work/jalv.log"
        exit 2
    fi
fi

if [ "$mode" = view ]; then
    # What jalv was told of each parameter after it restored the state: its dump of the
    # plug-in's messages (patch:Set of a property and its value), the last value of each.
    declare -A expected=( [Velmora]=0.5 [Feedback]=0 [Pump]=0 [EnvelopeAttack]=0 [EnvelopeRelease]=0.5
                          [EnvelopeAmount]=0 [DSPBypass]=0 [Wet]=1 [Dry]=1 )
    for assignment in "$@"; do expected[${assignment%%=*}]=${assignment#*=}; done

    mismatches="jalv was told nothing"
    for _ in $(seq 1 100); do
        sleep 0.1
        told=$(awk '/patch:property/ { n = split ($0, a, /[:>]/); id = a[n - 1] }
                    /patch:value/ && id != "" { split ($0, v, "\""); value[id] = v[2]; id = "" }
                    END { for (k in value) print k, value[k] }' "$work/jalv.log")
        [ "$(echo "$told" | grep -c .)" -ge 9 ] || continue
        mismatches=""
        for id in "${!expected[@]}"; do
            value=$(echo "$told" | awk -v id="$id" '$1 == id { print $2 }')
            awk -v a="$value" -v b="${expected[$id]}" 'BEGIN { exit !(a != "" && (a - b) ^ 2 < 1e-8) }' \
                || mismatches="$mismatches $id=${value:-nothing} (expected ${expected[$id]})"
        done
        [ -z "$mismatches" ] && break
    done

    if [ -n "$mismatches" ]; then
        echo "FAIL: jalv's view of the parameters is not the restored state:$mismatches"
        echo "--- jalv output"; cat "$work/jalv.log"
        exit 1
    fi

    echo "PASS: jalv was told all nine restored values"
    exit 0
fi

# In the background, so that a signal to this script is handled at once.
timeout -k 5 120 "$probe" --client "$client" --mode "$probeMode" --timeout 60 &
probePid=$!
wait "$probePid"
result=$?
probePid=""

if [ $result -ne 0 ]; then
    echo "--- jalv output"; cat "$work/jalv.log"
    echo "--- jackd output"; cat "$work/jackd.log"
fi

exit $result
