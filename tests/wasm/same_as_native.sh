#!/bin/sh
# The field pictures of the WebAssembly build equal, byte for byte, the files
# the native feldvista-render writes: the browser's sin and cos are another
# library than glibc's, and this keeps it honest. A row with a phase compares
# the frame of the field in motion at that phase.
# Usage: same_as_native.sh NATIVE_RENDER FIELD_PICTURE_JS NODE [NODE_OPTION...]
set -eu
native=$1
wasm=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
while read -r left right mirrorShift leftFlat rightFlat width height phase; do
    flats=""
    [ "$leftFlat" = 1 ] && flats="$flats --left-flat"
    [ "$rightFlat" = 1 ] && flats="$flats --right-flat"
    what="sliders $left/$right, shift $mirrorShift, flat $leftFlat/$rightFlat, ${width}x$height"
    if [ -n "$phase" ]; then
        flats="$flats --phase $phase"
        what="$what, phase $phase"
    fi
    # shellcheck disable=SC2086 # flats and the phase are separate words
    "$native" --left "$left" --right "$right" --shift "$mirrorShift" $flats --size "${width}x$height" --field \
        -o "$dir/native.bmp"
    # shellcheck disable=SC2086 # no phase: no word
    "$@" "$wasm" "$dir/wasm.bmp" "$left" "$right" "$mirrorShift" "$leftFlat" "$rightFlat" "$width" "$height" $phase
    if cmp -s "$dir/native.bmp" "$dir/wasm.bmp"; then
        echo "$what: same bytes"
    else
        echo "$what: the files differ"
        failed=1
    fi
done <<SETTINGS
30 30 0 0 0 445 150
75 75 0 0 0 445 150
0 0 -14 0 0 445 150
100 0 14 0 0 445 150
7 93 -5 0 0 445 150
30 30 0 1 0 445 150
30 30 0 0 1 445 150
50 50 9 1 1 445 150
20 60 3 0 0 300 102
45 10 -9 0 0 640 480
0 100 -14 0 0 160 46
30 30 0 0 0 2000 1000
30 30 0 0 0 445 150 0
30 30 0 0 0 445 150 1
30 30 0 0 0 445 150 90
30 30 0 0 0 445 150 180
30 30 0 0 0 445 150 271
30 30 0 0 0 445 150 359
75 75 0 0 0 445 150 45
0 0 -14 0 0 445 150 300
50 50 9 1 1 445 150 123
20 60 3 0 0 301 100 200
SETTINGS
exit $failed
