#!/usr/bin/env bash
# The real binary renders the "CityPreview" scene offscreen (no display) and
# writes a screenshot with the city and the minimap in it.
# Usage: city_preview_smoke.sh /path/to/busgame
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy

"$bin" --scene CityPreview --screenshot "$work/city.png" --frames 20 --window 1280x720 \
    --data-dir "$work/data" >"$work/log" 2>&1 || { cat "$work/log"; echo "busgame failed"; exit 1; }
[ -s "$work/city.png" ] || { cat "$work/log"; echo "no screenshot"; exit 1; }
if grep -q "CityPreview:" "$work/log"; then cat "$work/log"; echo "the city did not load"; exit 1; fi
python3 "$here/png_check.py" "$work/city.png"
