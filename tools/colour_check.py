#!/usr/bin/env python3
"""Checks a screenshot for colour-blind players and for contrast, with nothing but Python.

  colour_check.py simulate SHOT.png OUT_PREFIX
      writes OUT_PREFIX-protanopia.png, -deuteranopia.png and -tritanopia.png: the picture as
      seen with each kind of colour blindness (the full-severity simulation matrices of Machado,
      Oliveira and Fernandes, applied to linear RGB), to be looked at side by side.
  colour_check.py contrast SHOT.png LEFT TOP RIGHT BOTTOM
      prints the WCAG contrast ratio between the text and what lies behind it inside the box:
      the brightest tenth of the pixels against the median pixel.
"""
import struct
import sys
import zlib

MATRICES = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


LINEAR = [to_linear(float(i)) for i in range(256)]


def to_srgb(v):
    v = min(max(v, 0.0), 1.0)
    v = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return int(round(v * 255))


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype in (2, 6) and interlace == 0, "8-bit RGB(A) only"
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return rows


def write_png(path, rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def simulate(rows, m):
    cache = {}
    out = []
    for row in rows:
        line = []
        for px in row:
            if px not in cache:
                r, g, b = (LINEAR[v] for v in px)
                cache[px] = tuple(to_srgb(k[0] * r + k[1] * g + k[2] * b) for k in m)
            line.append(cache[px])
        out.append(line)
    return out


def luminance(px):
    r, g, b = (LINEAR[v] for v in px)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(rows, left, top, right, bottom):
    lums = sorted(luminance(rows[y][x]) for y in range(top, bottom) for x in range(left, right))
    text = lums[int(len(lums) * 0.9):]
    bright = sum(text) / len(text)
    back = lums[len(lums) // 2]
    return (bright + 0.05) / (back + 0.05)


def main(argv):
    if len(argv) == 4 and argv[1] == "simulate":
        rows = read_png(argv[2])
        for name, m in MATRICES.items():
            write_png(f"{argv[3]}-{name}.png", simulate(rows, m))
        return 0
    if len(argv) == 7 and argv[1] == "contrast":
        box = [int(v) for v in argv[3:7]]
        print(f"{contrast(read_png(argv[2]), *box):.2f}:1")
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
