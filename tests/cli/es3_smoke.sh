#!/usr/bin/env bash
# The renderer on an OpenGL ES 3.0 context (SDL with EGL on Mesa, under a
# virtual display): the log names the ES context, the splash and a City frame
# have content, and the City frame matches the desktop GL one.
# Usage: es3_smoke.sh /path/to/busgame
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
if command -v xvfb-run >/dev/null; then
    display=(xvfb-run -a -s "-screen 0 1280x720x24")
else
    unset DISPLAY WAYLAND_DISPLAY # the offscreen driver uses EGL as well
    display=()
fi

shot() { # NAME GL ARGS...: one run, its log in $work/NAME.log
    local name="$1" gl="$2"
    shift 2
    "${display[@]}" "$bin" --gl "$gl" --window 640x360 --data-dir "$work/data" \
        --screenshot "$work/$name.png" "$@" >"$work/$name.log" 2>&1 || {
        cat "$work/$name.log"; echo "busgame --gl $gl failed ($name)"; exit 1; }
}
if "$bin" --gl vulkan --headless --frames 1 >"$work/bad.log" 2>&1; then
    echo "--gl vulkan was accepted"; exit 1; fi
grep -q "desktop or es3" "$work/bad.log" || { cat "$work/bad.log"; echo "no clear error for --gl vulkan"; exit 1; }
shot splash es3 --frames 60
grep -q "front end: .*OpenGL ES 3" "$work/splash.log" || {
    cat "$work/splash.log"; echo "no OpenGL ES 3 context in the log"; exit 1; }
if grep -q "failed to compile\|failed to link" "$work/splash.log"; then
    cat "$work/splash.log"; echo "a shader failed on ES"; exit 1; fi
shot city es3 --scene CityPreview --frames 20
shot city_desktop desktop --scene CityPreview --frames 20
grep -q "front end: .*OpenGL ES 3" "$work/city.log" || { cat "$work/city.log"; echo "city not on ES"; exit 1; }
# The 3D view's shaders are built with the first scene that has a camera.
if grep -q "failed to compile\|failed to link" "$work/city.log"; then
    cat "$work/city.log"; echo "a 3D view shader failed on ES"; exit 1; fi

python3 - "$work" "$here" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from png_check import load, colours, pixels
work = sys.argv[1]
splash, city, desk = (load('%s/%s.png' % (work, n)) for n in ('splash', 'city', 'city_desktop'))
for name, img in (('splash', splash), ('city', city)):
    n = len(colours(img, 0, 0, img[0], img[1]))
    assert n > 30, '%s on ES 3 is (nearly) one colour: %d colours' % (name, n)
a, b = pixels(city, 0, 0, city[0], city[1], 2), pixels(desk, 0, 0, desk[0], desk[1], 2)
diff = sum(abs(x - y) for p, q in zip(a, b) for x, y in zip(p, q)) / (3.0 * len(a))
assert diff < 6, 'the ES 3 city frame differs from the desktop one: mean difference %.1f' % diff
print('es3 smoke: splash and city drawn; mean difference to desktop GL %.2f' % diff)
PY
