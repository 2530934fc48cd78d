#!/usr/bin/env bash
# Builds the Debian package from the build tree, unpacks it into a staging
# folder and checks what a user would get from installing it.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/feldvista_*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for dep in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-comic-neue fonts-liberation2; do
    grep -q "$dep" <<<"$depends" || fail "package does not depend on $dep"
done

stage="$work/stage"
dpkg-deb -x "$deb" "$stage"
app=org.feldvista.Feldvista
for f in usr/bin/feldvista usr/bin/feldvista-render \
         usr/share/applications/$app.desktop \
         usr/share/icons/hicolor/32x32/apps/$app.png \
         usr/share/icons/hicolor/128x128/apps/$app.png \
         usr/share/man/man1/feldvista-render.1.gz; do
    [ -f "$stage/$f" ] || fail "missing $f"
done

desktop-file-validate "$stage/usr/share/applications/$app.desktop" || fail "desktop entry"
grep -qx "Name=Resonator Zelvaro" "$stage/usr/share/applications/$app.desktop" || fail "desktop Name"
man -l "$stage/usr/share/man/man1/feldvista-render.1.gz" >/dev/null 2>&1 || fail "man page"

"$stage/usr/bin/feldvista-render" --field -o "$work/installed.bmp"
"$build_dir/tools/feldvista-render" --field -o "$work/built.bmp"
[ "$(stat -c %s "$work/installed.bmp")" -eq 267054 ] || fail "installed renderer wrote a wrong size"
cmp "$work/installed.bmp" "$work/built.bmp" || fail "installed renderer differs from the built one"
echo "package ok"
