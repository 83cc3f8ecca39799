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

# PNG decoding with the standard library only (zlib and struct).
python3 - "$work/f30.png" "$work/f120.png" <<'PY'
import struct, sys, zlib

def load(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path + ': not a PNG'
    pos, idat = 8, b''
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    assert depth == 8 and ctype in (2, 6), path + ': expected 8-bit RGB(A)'
    bpp = 4 if ctype == 6 else 3
    raw, stride = zlib.decompress(idat), w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows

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
