#!/usr/bin/env bash
# The real binary renders the splash offscreen (no display) and writes
# screenshots: each must have content, and the loading bar must move between
# an early and a later frame. Usage: screenshot_smoke.sh /path/to/busgame
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy

for frames in 30 120; do
    "$bin" --screenshot "$work/f$frames.png" --frames "$frames" --data-dir "$work/data" >"$work/log$frames" 2>&1 || {
        cat "$work/log$frames"
        echo "busgame failed for --frames $frames"
        exit 1
    }
    [ -s "$work/f$frames.png" ] || { cat "$work/log$frames"; echo "no screenshot for --frames $frames"; exit 1; }
done

# PNG decoding with the standard library only, shared with the city smoke.
here="$(cd "$(dirname "$0")" && pwd)"
python3 - "$work/f30.png" "$work/f120.png" "$here" <<'PY'
import sys
sys.path.insert(0, sys.argv[3])
from png_check import load

def pixels(img, step=4):
    w, h, bpp, rows = img
    return [rows[y][x * bpp:x * bpp + 3] for y in range(0, h, step) for x in range(0, w, step)]

early, late = load(sys.argv[1]), load(sys.argv[2])
colours = set(pixels(late))
assert len(colours) > 8, 'the screenshot is (nearly) one colour: %d colours' % len(colours)
assert early[:2] == late[:2], 'screenshots differ in size'
changed = sum(1 for a, b in zip(pixels(early, 2), pixels(late, 2)) if a != b)
assert changed > 50, 'nothing moved between frame 30 and frame 120 (%d pixels changed)' % changed
print('screenshot smoke: %dx%d, %d colours, %d sampled pixels changed' % (late[0], late[1], len(colours), changed))
PY
