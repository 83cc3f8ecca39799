#!/usr/bin/env bash
# Plays the game: in a window when there is a display, otherwise the headless
# attract demo. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/src/busgame "$@"
else
  echo "No display: running the headless demo (see README for a window under Xvfb)."
  exec ./build/src/busgame --headless --demo city:1 "$@"
fi
