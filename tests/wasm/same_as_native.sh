#!/bin/sh
# The field pictures of the WebAssembly build equal, byte for byte, the files
# the native feldvista-render writes: the browser's sin is another library than
# glibc's, and this keeps it honest.
# Usage: same_as_native.sh NATIVE_RENDER FIELD_PICTURE_JS NODE [NODE_OPTION...]
set -eu
native=$1
wasm=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
while read -r left right mirrorShift leftFlat rightFlat width height; do
    flats=""
    [ "$leftFlat" = 1 ] && flats="$flats --left-flat"
    [ "$rightFlat" = 1 ] && flats="$flats --right-flat"
    # shellcheck disable=SC2086 # flats are separate words
    "$native" --left "$left" --right "$right" --shift "$mirrorShift" $flats --size "${width}x$height" --field \
        -o "$dir/native.bmp"
    "$@" "$wasm" "$dir/wasm.bmp" "$left" "$right" "$mirrorShift" "$leftFlat" "$rightFlat" "$width" "$height"
    if cmp -s "$dir/native.bmp" "$dir/wasm.bmp"; then
        echo "sliders $left/$right, shift $mirrorShift, flat $leftFlat/$rightFlat, ${width}x$height: same bytes"
    else
        echo "sliders $left/$right, shift $mirrorShift, flat $leftFlat/$rightFlat, ${width}x$height: the files differ"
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
SETTINGS
exit $failed
