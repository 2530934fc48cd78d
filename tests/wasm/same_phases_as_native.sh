#!/bin/sh
# The WebAssembly build's cos and sin of all 360 phases are the native ones,
# bit for bit (the pictures compare a few frames only): the C libraries
# differ, so the frames would too.
# Usage: same_phases_as_native.sh NATIVE_FIELD_PICTURE FIELD_PICTURE_JS NODE [NODE_OPTION...]
set -eu
native=$1
wasm=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$native" phases >"$dir/native.txt"
"$@" "$wasm" phases >"$dir/wasm.txt"
count=$(wc -l <"$dir/native.txt")
if [ "$count" != 360 ]; then
    echo "the native field_picture printed $count phases, not 360"
    exit 1
fi
if ! diff "$dir/native.txt" "$dir/wasm.txt"; then
    echo "the phase factors differ (degrees, then the bits of cos and sin: < native, > WebAssembly)"
    exit 1
fi
echo "360 phases: the same bits"
