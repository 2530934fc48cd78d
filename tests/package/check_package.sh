#!/usr/bin/env bash
# Builds the Debian package from the build tree, unpacks it into a staging
# folder and checks what a user would get from installing it.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/feldvista_*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libpng16-16 libgif7 qt6-qpa-plugins qt6-translations-l10n \
           fonts-comic-neue fonts-liberation2 xdg-utils; do
    grep -q "$dep" <<<"$depends" || fail "package does not depend on $dep"
done

stage="$work/stage"
dpkg-deb -x "$deb" "$stage"
app=org.feldvista.Feldvista
for f in usr/bin/feldvista usr/bin/feldvista-render \
         usr/share/applications/$app.desktop \
         usr/share/icons/hicolor/32x32/apps/$app.png \
         usr/share/icons/hicolor/128x128/apps/$app.png \
         usr/share/metainfo/$app.metainfo.xml \
         usr/share/man/man1/feldvista.1.gz usr/share/man/man1/feldvista-render.1.gz \
         usr/share/doc/feldvista/copyright usr/share/doc/feldvista/changelog.gz \
         usr/share/feldvista/feldvista.html; do
    [ -f "$stage/$f" ] || fail "missing $f"
done

desktop-file-validate "$stage/usr/share/applications/$app.desktop" || fail "desktop entry"
grep -qx "Name=Resonator Zelvaro" "$stage/usr/share/applications/$app.desktop" || fail "desktop Name"
grep -qx "Comment=Wave field in a two-mirror laser resonator, to play around with" \
    "$stage/usr/share/applications/$app.desktop" || fail "desktop Comment"
grep -qx "Comment\[de\]=Wellenfeld in einem Laserresonator mit zwei Spiegeln, zum Rumspielen" \
    "$stage/usr/share/applications/$app.desktop" || fail "desktop German Comment"

# The classroom page: the same bytes as scripts/web makes of this checkout,
# opened by the desktop entry's action from where the package puts it.
page=$(cd "$source_dir" && WEB_BUILD_DIR="$build_dir/page" bash scripts/web 2>/dev/null)
cmp "$stage/usr/share/feldvista/feldvista.html" "$page" || fail "installed page differs from scripts/web's"
entry="$stage/usr/share/applications/$app.desktop"
grep -qx "Actions=classroom-page;" "$entry" || fail "desktop entry has no classroom page action"
action=$(sed -n '/^\[Desktop Action classroom-page\]$/,/^\[/p' "$entry")
grep -qx "Name=Open the classroom page" <<<"$action" || fail "action's English name"
grep -qx "Name\[de\]=Unterrichtsseite öffnen" <<<"$action" || fail "action's German name"
grep -qx "Exec=xdg-open /usr/share/feldvista/feldvista.html" <<<"$action" || fail "action's command"
metainfo="$stage/usr/share/metainfo/$app.metainfo.xml"
grep -q "feldvista-page.png" "$metainfo" || fail "AppStream lists no screenshot of the page"
grep -qx '  <summary>Wave field in a two-mirror laser resonator, to play around with</summary>' "$metainfo" \
    || fail "AppStream summary"
grep -qx '  <summary xml:lang="de">Wellenfeld in einem Laserresonator mit zwei Spiegeln, zum Rumspielen</summary>' \
    "$metainfo" || fail "AppStream German summary"
grep -q '„Unterrichtsseite öffnen“' "$metainfo" || fail "AppStream's German description names no action"
for page in feldvista feldvista-render; do
    man -l "$stage/usr/share/man/man1/$page.1.gz" >/dev/null 2>&1 || fail "man page $page"
done
appstreamcli validate --no-net "$stage/usr/share/metainfo/$app.metainfo.xml" || fail "AppStream metadata"

# Debian's own checks of the package: any error fails; warnings are shown.
lintian_status=0
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings"

"$stage/usr/bin/feldvista-render" --field -o "$work/installed.bmp"
"$build_dir/tools/feldvista-render" --field -o "$work/built.bmp"
[ "$(stat -c %s "$work/installed.bmp")" -eq 267054 ] || fail "installed renderer wrote a wrong size"
cmp "$work/installed.bmp" "$work/built.bmp" || fail "installed renderer differs from the built one"
"$stage/usr/bin/feldvista-render" --field -o "$work/installed.png"
file "$work/installed.png" | grep -q "PNG image data, 445 x 150, 8-bit/color RGB" || fail "installed renderer's PNG"
"$stage/usr/bin/feldvista-render" --info | grep -qx "stability: unstable" || fail "installed renderer's --info"
echo "package ok"
