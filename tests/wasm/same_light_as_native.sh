#!/bin/sh
# The light of the WebAssembly build equals the native one bit for bit: its
# pictures, byte for byte, the native feldvista-render's --light files (a row
# with round trips: the flash's, --trips), and the bits of the modes' numbers
# and the flash's powers those of the native light_picture beside the
# renderer. Near a mirror the Huygens sums cancel strongly, so any last-bit
# difference of the C libraries would show as grey levels.
# Usage: same_light_as_native.sh NATIVE_RENDER NATIVE_LIGHT_PICTURE LIGHT_PICTURE_JS NODE [NODE_OPTION...]
set -eu
render=$1
native=$2
wasm=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
while read -r left right mirrorShift leftFlat rightFlat trips; do
    flats=""
    [ "$leftFlat" = 1 ] && flats="$flats --left-flat"
    [ "$rightFlat" = 1 ] && flats="$flats --right-flat"
    what="sliders $left/$right, shift $mirrorShift, flat $leftFlat/$rightFlat"
    if [ -n "$trips" ]; then
        flats="$flats --trips $trips"
        what="$what, after $trips round trips"
    else
        "$native" numbers "$left" "$right" "$mirrorShift" "$leftFlat" "$rightFlat" >"$dir/native.txt"
        "$@" "$wasm" numbers "$left" "$right" "$mirrorShift" "$leftFlat" "$rightFlat" >"$dir/wasm.txt"
        if diff "$dir/native.txt" "$dir/wasm.txt" >"$dir/numbers.diff"; then
            echo "$what: the modes' and the flash's numbers have the same bits"
        else
            echo "$what: the numbers differ (< native, > WebAssembly):"
            head -n 20 "$dir/numbers.diff"
            failed=1
        fi
    fi
    # shellcheck disable=SC2086 # the flats and the round trips are separate words
    "$render" --left "$left" --right "$right" --shift "$mirrorShift" $flats --light -o "$dir/native.bmp"
    # shellcheck disable=SC2086 # no round trips: no word
    "$@" "$wasm" "$dir/wasm.bmp" "$left" "$right" "$mirrorShift" "$leftFlat" "$rightFlat" $trips
    if cmp -s "$dir/native.bmp" "$dir/wasm.bmp"; then
        echo "$what: the same picture bytes"
    else
        echo "$what: the pictures differ in $(cmp -l "$dir/native.bmp" "$dir/wasm.bmp" | wc -l) bytes"
        failed=1
    fi
done <<SETTINGS
75 75 0 0 0
30 30 0 1 1
46 46 0 0 0
30 30 0 0 0
60 64 -9 0 0
0 61 0 0 0
30 30 0 1 1 0
30 30 0 1 1 5
30 30 0 1 1 20
75 75 0 0 0 5
30 30 0 0 0 1
SETTINGS
exit $failed
