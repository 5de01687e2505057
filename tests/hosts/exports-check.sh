#!/usr/bin/env bash
# Checks that a plug-in binary exports exactly its format's entry points: every other symbol
# (our classes, the embedded artwork, the framework) stays inside, so nothing clashes with
# the host or with another plug-in loaded into the same process.
#
#   exports-check.sh BINARY ENTRY_POINT...
set -u

if [ $# -lt 2 ]; then
    echo "usage: $0 BINARY ENTRY_POINT..." >&2
    exit 2
fi

binary=$1
shift
[ -f "$binary" ] || { echo "FAIL: no binary at $binary"; exit 1; }

exported=$(nm -D --defined-only "$binary" | awk '{ print $NF }' | sort -u) \
    || { echo "FAIL: nm cannot read $binary"; exit 1; }
expected=$(printf '%s\n' "$@" | sort -u)

if [ "$exported" != "$expected" ]; then
    echo "FAIL: $binary exports $(echo "$exported" | wc -l) symbols; only the entry points may be exported"
    echo "--- unexpected:"
    comm -13 <(echo "$expected") <(echo "$exported") | head -40
    echo "--- missing:"
    comm -23 <(echo "$expected") <(echo "$exported")
    exit 1
fi

echo "PASS: $binary exports only $(echo "$expected" | tr '\n' ' ')"
