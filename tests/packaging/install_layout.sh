#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives the normal layout (the game
# in <prefix>/games, the desktop entry and metainfo named after the
# application id, which AppStream's pedantic check passes), and the installed
# binary, run from another folder, reads its levels from <prefix>/share/busgame,
# also after the prefix is moved. $BUSGAME_EMULATOR (a cross build's emulator
# command) runs the binary when it is another architecture's.
# Usage: install_layout.sh BUILD_DIR
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY BUSGAME_ASSET_DIR
export SDL_AUDIODRIVER=dummy

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"; echo "cmake --install failed"; exit 1; }
id=io.github.busgame.busgame
for f in games/busgame share/busgame/levels/city/map.json share/applications/$id.desktop \
         share/icons/hicolor/64x64/apps/busgame.png share/icons/hicolor/256x256/apps/busgame.png \
         share/metainfo/$id.metainfo.xml share/busgame/screenshots/driving.png \
         share/man/man6/busgame.6.gz; do
    [ -s "$work/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$work/prefix/share/applications/$id.desktop"
# Pedantic: every remark fails, not only errors.
appstreamcli validate --pedantic --no-net --no-color "$work/prefix/share/metainfo/$id.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; echo "metainfo invalid"; exit 1; }
if grep -q "^[EWIP]:" "$work/appstream.log"; then cat "$work/appstream.log"; echo "metainfo has remarks"; exit 1; fi
metainfo="$(cat "$work/prefix/share/metainfo/$id.metainfo.xml")"
for want in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
            "<control>touch</control>" "<display_length compare=\"ge\">" '<content_rating type="oars-1.1">'; do
    grep -qF "$want" <<<"$metainfo" || { echo "the metainfo lacks $want"; exit 1; }
done
python3 - "$work/prefix/share/icons/hicolor" "$here/../cli" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from png_check import load
for size in (64, 256):
    w, h, bpp, rows = load('%s/%dx%d/apps/busgame.png' % (sys.argv[1], size, size))
    assert (w, h, bpp) == (size, size, 4), 'icon %d is %dx%d, %d bytes a pixel' % (size, w, h, bpp)
    corner, centre = rows[0][3], rows[h // 2][(w // 2) * 4 + 3]
    assert corner < 40 and centre == 255, 'icon %d: corner alpha %d, centre alpha %d' % (size, corner, centre)
    colours = {rows[y][x * 4:x * 4 + 3] for y in range(h) for x in range(w)}
    assert len(colours) > 12, 'icon %d is nearly blank: %d colours' % (size, len(colours))
print('icons: 64 and 256 drawn')
PY

read -ra emulator <<<"${BUSGAME_EMULATOR:-}"
run_installed() { # PREFIX: runs the City preview headless from an unrelated folder
    mkdir -p "$work/elsewhere"
    (cd "$work/elsewhere" && "${emulator[@]}" "$1/games/busgame" --headless --scene CityPreview --frames 5 \
        --data-dir "$work/data") >"$work/run.log" 2>&1 || { cat "$work/run.log"; echo "installed busgame failed"; exit 1; }
    grep -q "assets: $1/share/busgame\$" "$work/run.log" || {
        cat "$work/run.log"; echo "the installed binary did not read $1/share/busgame"; exit 1; }
    if grep -q "CityPreview:" "$work/run.log"; then cat "$work/run.log"; echo "the city did not load"; exit 1; fi
}
run_installed "$work/prefix"
mv "$work/prefix" "$work/moved"
run_installed "$work/moved"
echo "install layout: ok"
