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
while read -r left right mirrorShift; do
    "$native" --left "$left" --right "$right" --shift "$mirrorShift" --field -o "$dir/native.bmp"
    "$@" "$wasm" "$dir/wasm.bmp" "$left" "$right" "$mirrorShift"
    if cmp -s "$dir/native.bmp" "$dir/wasm.bmp"; then
        echo "sliders $left/$right, shift $mirrorShift: same bytes"
    else
        echo "sliders $left/$right, shift $mirrorShift: the files differ"
        failed=1
    fi
done <<SETTINGS
30 30 0
75 75 0
0 0 -14
100 0 14
7 93 -5
SETTINGS
exit $failed
