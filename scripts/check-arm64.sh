#!/usr/bin/env bash
# The game on 64-bit ARM, the phones' CPU, under user-mode emulation:
#  1. installs Debian's cross toolchain, qemu-user-static and the arm64 builds
#     of every library (multiarch) when any is missing;
#  2. cross-builds the desktop variant in build-arm64/ and runs the whole test
#     suite there, each test binary under qemu-aarch64-static;
#  3. cross-builds the phone variant (BUSGAME_MOBILE=ON) in
#     build-arm64-mobile/, checks it links GLES 3 alone, and plays one
#     headless demo level per mode with it;
#  4. makes the arm64 .deb with cpack.
# Slow (the whole suite runs emulated), so not part of the normal test run.
# Usage: check-arm64.sh [JOBS]   (build and test jobs; default: the core count)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
start=$SECONDS
step() { echo "== $* ($((SECONDS - start)) s)"; }

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
ARM64_LIBS=(libsdl2-dev libbullet-dev librecast-dev libsqlite3-dev libopenal-dev libharfbuzz-dev
  libfribidi-dev libfreetype-dev libepoxy-dev libgles-dev libegl-dev libgtest-dev libgmock-dev
  libbenchmark-dev libgl1-mesa-dri libegl-mesa0 libegl1)
PACKAGES=(crossbuild-essential-arm64 qemu-user-static dpkg-dev)
for p in "${ARM64_LIBS[@]}"; do PACKAGES+=("$p:arm64"); done
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  step "installing ${missing[*]}"
  bash scripts/install-deps.sh # the host's own build tools and the header-only libraries
  dpkg --print-foreign-architectures | grep -qx arm64 || $SUDO dpkg --add-architecture arm64
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

toolchain="$PWD/cmake/toolchains/aarch64-linux-gnu.cmake"
build() { # DIR TARGETS...: configure (with the extra -D options in $options) and build
  local dir="$1"; shift
  mkdir -p "$dir"
  # shellcheck disable=SC2086
  cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBUSGAME_BENCH=OFF $options >"$dir/configure.log" 2>&1 || {
      cat "$dir/configure.log"; echo "arm64 configure of $dir failed"; exit 1; }
  cmake --build "$dir" -j "$jobs" "$@" >"$dir/build.log" 2>&1 || {
      grep -E "error|FAILED" "$dir/build.log" | head -40; echo "arm64 build of $dir failed"; exit 1; }
  file -L "$dir/src/busgame" | grep -q "ARM aarch64" || { file "$dir/src/busgame"; echo "not an arm64 binary"; exit 1; }
}
qemu=(qemu-aarch64-static -L /) # the multiarch loader, as the toolchain file explains

step "desktop variant: build-arm64"
options="-DBUSGAME_MOBILE=OFF -DBUSGAME_TESTS=ON"
build build-arm64
step "desktop variant: the test suite under qemu"
# The GL tests draw through Mesa's arm64 software rasteriser, emulated too.
ctest --test-dir build-arm64 -j "$jobs" --output-on-failure --timeout 1800 >build-arm64/ctest.log 2>&1 || {
    grep -E "Failed|\*\*\*|Timeout" build-arm64/ctest.log | head -40; tail -5 build-arm64/ctest.log
    echo "arm64 tests failed (build-arm64/ctest.log)"; exit 1; }
tail -3 build-arm64/ctest.log

step "phone variant: build-arm64-mobile"
options="-DBUSGAME_MOBILE=ON -DBUSGAME_TESTS=OFF"
build build-arm64-mobile --target busgame main
libs="$(aarch64-linux-gnu-readelf -d build-arm64-mobile/src/busgame | grep NEEDED)"
if grep -Eq "libepoxy|libGL\.so|libOpenGL|libGLX" <<<"$libs"; then
    echo "the arm64 phone build links desktop GL:"; echo "$libs"; exit 1
fi
grep -q "libGLES" <<<"$libs" || { echo "the arm64 phone build does not link GLES:"; echo "$libs"; exit 1; }
aarch64-linux-gnu-nm -D --defined-only build-arm64-mobile/src/libmain.so | grep -qw SDL_main || {
    echo "the arm64 libmain.so has no SDL_main"; exit 1; }

step "phone variant: one headless demo level per mode under qemu"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for mode in city highway offroad; do
  t=$SECONDS
  SDL_AUDIODRIVER=dummy "${qemu[@]}" build-arm64-mobile/src/busgame --headless --demo "$mode:1" \
      --data-dir "$work/$mode" >"$work/$mode.log" 2>&1 || {
      tail -20 "$work/$mode.log"; echo "the arm64 $mode demo failed"; exit 1; }
  echo "demo $mode:1 finished in $((SECONDS - t)) s"
done

step "the arm64 package"
cpack -G DEB --config build-arm64/CPackConfig.cmake -B build-arm64/package >build-arm64/cpack.log 2>&1 || {
    cat build-arm64/cpack.log; echo "arm64 cpack failed"; exit 1; }
deb="$(ls build-arm64/package/*_arm64.deb)"
echo "$deb: Depends: $(dpkg-deb -f "$deb" Depends)"
step "arm64: all passed"
