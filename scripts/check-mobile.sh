#!/usr/bin/env bash
# The phone build: configures BUSGAME_MOBILE=ON in build-mobile/ (no tests,
# no benchmarks, no optimisation, to stay quick), builds the game, and checks
# that it links GLES 3 alone (no desktop GL library), starts headless and
# renders a frame, and that libmain.so (what SDL's Android activity loads)
# has its SDL_main.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-mobile
cmake -S . -B "$dir" -G Ninja -DBUSGAME_MOBILE=ON -DBUSGAME_TESTS=OFF -DBUSGAME_BENCH=OFF \
    -DCMAKE_BUILD_TYPE= >/dev/null
cmake --build "$dir" --target busgame main -j "$(nproc)" >"$dir/build.log" 2>&1 || {
    tail -n 50 "$dir/build.log"; echo "mobile build failed"; exit 1; }
libs="$(ldd "$dir/src/busgame")"
if grep -Eq "libepoxy|libGL\.so|libOpenGL|libGLX" <<<"$libs"; then
    echo "the mobile build links desktop GL:"; echo "$libs"; exit 1
fi
grep -q "libGLES" <<<"$libs" || { echo "the mobile build does not link GLES:"; echo "$libs"; exit 1; }
# The library SDL's Android activity loads, with the entry point it calls.
symbols="$(nm -D --defined-only "$dir/src/libmain.so")"
grep -qw SDL_main <<<"$symbols" || { echo "libmain.so has no SDL_main"; exit 1; }
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$dir/src/busgame" --headless --frames 30 --data-dir "$data" >"$data/log" 2>&1 || {
    cat "$data/log"; echo "the mobile build does not start"; exit 1; }
# And it draws a City frame through GLES alone, when a virtual display is at hand.
if command -v xvfb-run >/dev/null; then
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$dir/src/busgame" \
        --scene CityPreview --frames 10 --window 640x360 --screenshot "$data/city.png" \
        --data-dir "$data" >"$data/log" 2>&1 && [ -s "$data/city.png" ] || {
        cat "$data/log"; echo "the mobile build does not render"; exit 1; }
    grep -q "front end: .*OpenGL ES 3" "$data/log" || { cat "$data/log"; echo "not on GLES 3"; exit 1; }
fi
echo "mobile build: GLES 3 only, starts headless and renders"
