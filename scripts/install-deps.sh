#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when any
# is missing. Uses sudo when not root.
set -euo pipefail
PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libbullet-dev librecast-dev libsqlite3-dev
  nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core libepoxy-dev libgl1-mesa-dri
  libegl1 libegl-mesa0 libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3
  libopenal-dev libharfbuzz-dev libfribidi-dev libfreetype-dev fonts-noto-core fonts-noto-cjk
  fonts-noto-color-emoji dpkg-dev file desktop-file-utils appstream lintian)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
