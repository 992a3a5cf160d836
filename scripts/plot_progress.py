#!/usr/bin/env python3
"""Draws the built-in player's best day against hours played as a PNG, with nothing but the
standard library: one thin line a seed and the median over the seeds in black.

    plot_progress.py POINTS OUT.png

POINTS has one line a milestone: seed,step,best_day[,...] (scripts/progress.sh writes it)."""
import struct
import sys
import zlib

STEPS_AN_HOUR = 60 * 3600
W, H = 760, 460
LEFT, RIGHT, TOP, BOTTOM = 70, 140, 40, 60

# A 5x7 pixel face for the few characters the plot writes.
GLYPHS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    " ": ["00000"] * 7,
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
}

SEED_COLOURS = [(214, 69, 65), (46, 134, 193), (39, 174, 96), (243, 156, 18), (142, 68, 173),
                (22, 160, 133), (211, 84, 0), (127, 140, 141)]


class canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(b"\xff" * (w * h * 3))

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        r = width // 2
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x - r, y - r, x - r + width - 1, y - r + width - 1, c)

    def text(self, x, y, s, c, scale=2):
        for ch in s.upper():
            for row, bits in enumerate(GLYPHS.get(ch, GLYPHS[" "])):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                                  y + row * scale + scale - 1, c)
            x += 6 * scale

    def png(self):
        rows = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3])
                        for y in range(self.h))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def nice_top(v):
    for step in (5, 10, 20, 25, 50, 100, 200, 250, 500, 1000):
        if v <= step * 8:
            return step, step * max(1, -(-v // step))
    return 1000, 1000 * max(1, -(-v // 1000))


def median(values):
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def main():
    points, out = sys.argv[1], sys.argv[2]
    series = {}
    for line in open(points):
        parts = line.strip().split(",")
        if len(parts) >= 3:
            series.setdefault(parts[0], {})[int(parts[1])] = int(parts[2])
    last = max(max(s) for s in series.values())
    hours = last / STEPS_AN_HOUR
    top_step, top = nice_top(max(max(s.values()) for s in series.values()))
    pw, ph = W - LEFT - RIGHT, H - TOP - BOTTOM

    def at(step, day):
        return (LEFT + round(step / STEPS_AN_HOUR / hours * pw),
                TOP + ph - round(day / top * ph))

    c = canvas(W, H)
    grey, dark = (225, 225, 225), (40, 40, 40)
    for d in range(0, int(top) + 1, top_step):
        _, y = at(0, d)
        c.line(LEFT, y, LEFT + pw, y, grey)
        label = str(d)
        c.text(LEFT - 8 - 12 * len(label), y - 7, label, dark)
    h = 0.0
    while h <= hours + 1e-9:
        x, _ = at(h * STEPS_AN_HOUR, 0)
        c.line(x, TOP, x, TOP + ph, grey)
        label = ("%g" % h)
        c.text(x - 6 * len(label), TOP + ph + 10, label, dark)
        h += 0.5 if hours <= 5 else 1
    c.line(LEFT, TOP + ph, LEFT + pw, TOP + ph, dark, 2)
    c.line(LEFT, TOP, LEFT, TOP + ph, dark, 2)
    c.text(LEFT + pw // 2 - 72, H - 24, "HOURS PLAYED", dark)
    c.text(LEFT, 12, "BEST DAY", dark)

    def draw(s, colour, width):
        steps = sorted(s)
        for a, b in zip(steps, steps[1:]):
            x0, y0 = at(a, s[a])
            x1, y1 = at(b, s[b])
            c.line(x0, y0, x1, y0, colour, width)  # the best day holds until it is beaten
            c.line(x1, y0, x1, y1, colour, width)

    for i, (name, s) in enumerate(sorted(series.items(), key=lambda kv: int(kv[0]))):
        colour = SEED_COLOURS[i % len(SEED_COLOURS)]
        draw(s, colour, 2)
        y = TOP + 10 + i * 22
        c.rect(LEFT + pw + 14, y + 4, LEFT + pw + 34, y + 8, colour)
        c.text(LEFT + pw + 40, y, "SEED " + name, dark)
    common = sorted(set.intersection(*(set(s) for s in series.values())))
    med = {step: median([s[step] for s in series.values()]) for step in common}
    draw(med, (0, 0, 0), 4)
    y = TOP + 10 + len(series) * 22
    c.rect(LEFT + pw + 14, y + 3, LEFT + pw + 34, y + 9, (0, 0, 0))
    c.text(LEFT + pw + 40, y, "MEDIAN", dark)

    with open(out, "wb") as f:
        f.write(c.png())


if __name__ == "__main__":
    main()
