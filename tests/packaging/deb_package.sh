#!/usr/bin/env bash
# `cpack -G DEB` builds a package holding the installed layout, whose
# dependencies were read from the binary's shared libraries, and which lintian
# passes without an error (a games package: the binary in /usr/games, a man
# page, copyright and changelog, a maintainer address and a long description).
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
for f in ./usr/games/busgame ./usr/share/busgame/levels/city/map.json \
         ./usr/share/applications/io.github.busgame.busgame.desktop \
         ./usr/share/icons/hicolor/256x256/apps/busgame.png \
         ./usr/share/metainfo/io.github.busgame.busgame.metainfo.xml \
         ./usr/share/man/man6/busgame.6.gz ./usr/share/doc/busgame/copyright \
         ./usr/share/doc/busgame/changelog.gz; do
    grep -q " $f\$" "$work/contents" || { cat "$work/contents"; echo "not in the package: $f"; exit 1; }
done
# Errors fail; warnings and notes are shown. The host's lintian knows every
# architecture, so an arm64 package is checked the same way.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
if grep -q "^E: " "$work/lintian.log"; then cat "$work/lintian.log"; echo "lintian errors"; exit 1; fi
echo "deb: $(basename "$deb"), Depends: $depends"
grep "^W: " "$work/lintian.log" || true
