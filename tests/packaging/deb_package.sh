#!/usr/bin/env bash
# `cpack -G DEB` builds a package holding the installed layout, whose
# dependencies were read from the binary's shared libraries.
# Usage: deb_package.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"; echo "cpack failed"; exit 1; }
deb="$(ls "$work"/*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2 libbullet libsqlite3 libopenal1 libharfbuzz libfribidi libfreetype libc6 fonts-dejavu-core; do
    grep -q "$lib" <<<"$depends" || { echo "Depends lacks $lib: $depends"; exit 1; }
done
dpkg-deb -c "$deb" >"$work/contents"
for f in ./usr/bin/busgame ./usr/share/busgame/levels/city/map.json \
         ./usr/share/applications/busgame.desktop ./usr/share/icons/hicolor/256x256/apps/busgame.png \
         ./usr/share/metainfo/busgame.metainfo.xml; do
    grep -q " $f\$" "$work/contents" || { cat "$work/contents"; echo "not in the package: $f"; exit 1; }
done
echo "deb: $(basename "$deb"), Depends: $depends"
