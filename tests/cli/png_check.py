"""Reads 8-bit RGB(A) PNG screenshots with the standard library only (zlib and
struct) and checks them for content. Run as a script it checks a city
screenshot; the splash smoke imports load() from it."""
import struct
import sys
import zlib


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


ROUTE_BLUE = (0x1e, 0x90, 0xff)  # the minimap's route colour


def pixels(img, x0, y0, x1, y1, step=1):
    """RGB pixels of a box of the image (y from the top)."""
    w, h, bpp, rows = img
    return [rows[y][x * bpp:x * bpp + 3] for y in range(y0, min(y1, h), step)
            for x in range(x0, min(x1, w), step)]


def colours(img, x0, y0, x1, y1, step=4):
    """Distinct colours sampled in a box of the image."""
    return set(pixels(img, x0, y0, x1, y1, step))


def near(p, c, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(p, c))


if __name__ == '__main__':
    img = load(sys.argv[1])
    w, h = img[0], img[1]
    whole = colours(img, 0, 0, w, h)
    assert len(whole) > 50, 'the screenshot is (nearly) one colour: %d colours' % len(whole)
    # The minimap sits in the top-right corner with the bright route line on it.
    corner = pixels(img, int(w * 0.75), 0, w, int(h * 0.45))
    route = sum(1 for p in corner if near(p, ROUTE_BLUE))
    assert route > 30, 'no route line on a minimap in the top-right corner (%d pixels)' % route
    print('city screenshot: %dx%d, %d colours, %d route pixels on the minimap' % (w, h, len(whole), route))
