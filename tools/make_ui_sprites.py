#!/usr/bin/env python3
"""Draws the rounded UI sprites: nine-patch panels and buttons, a ring, a dot, a star, a hand.

Shapes are drawn with 4x4 supersampling so their edges are smooth, white (or lightly shaded) so
the images tint them. Run from the repository root: python3 tools/make_ui_sprites.py
"""
import math
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "assets" / "sprites" / "ui"
SS = 4


def png(path, w, h, pixel):
    """pixel(x, y) -> (r, g, b, a) floats 0..1, y down, sampled SSxSS per pixel."""
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for j in range(SS):
                for i in range(SS):
                    r, g, b, a = pixel(x + (i + 0.5) / SS, y + (j + 0.5) / SS)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SS * SS
            a = acc[3] / n
            if acc[3] > 0:
                row += bytes(round(255 * min(1, c / acc[3])) for c in acc[:3])
            else:
                row += b"\xff\xff\xff"
            row.append(round(255 * a))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    path.write_bytes(data)
    print("wrote", path)


def inside_rounded(x, y, w, h, r):
    cx = min(max(x, r), w - r)
    cy = min(max(y, r), h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rounded(w, h, r, shade=False):
    def pixel(x, y):
        if not inside_rounded(x, y, w, h, r):
            return (1, 1, 1, 0)
        if shade:
            # A lighter top and a darker lip along the bottom, so a tinted button looks raised.
            if y > h - 8 and not inside_rounded(x, y + 8, w, h, r):
                return (0.62, 0.62, 0.62, 1)
            k = 1.0 - 0.12 * (y / h)
            return (k, k, k, 1)
        return (1, 1, 1, 1)

    return pixel


def ring(size, width):
    c = size / 2

    def pixel(x, y):
        d = math.hypot(x - c, y - c)
        return (1, 1, 1, 1 if c - width <= d <= c - 1 else 0)

    return pixel


def dot(size):
    c = size / 2

    def pixel(x, y):
        return (1, 1, 1, 1 if math.hypot(x - c, y - c) <= c - 1 else 0)

    return pixel


def star(size):
    c = size / 2
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rad = (c - 2) if i % 2 == 0 else (c - 2) * 0.45
        pts.append((c + rad * math.cos(a), c - rad * math.sin(a)))

    def pixel(x, y):
        inside = False
        for i in range(len(pts)):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
        return (1, 1, 1, 1 if inside else 0)

    return pixel


def hand(size):
    """A pointing hand, index finger up, white with a dark rim: the drag hint's finger."""
    def seg(x, y, ax, ay, bx, by, r):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= r

    def inside(x, y):
        u, v = x / size, y / size  # v grows downwards
        return (seg(u, v, 0.42, 0.12, 0.42, 0.55, 0.085)
                or inside_rounded(u - 0.3, v - 0.45, 0.5, 0.47, 0.12)
                or seg(u, v, 0.33, 0.66, 0.16, 0.5, 0.075))

    rim = size * 0.035

    def pixel(x, y):
        if not inside(x, y):
            return (1, 1, 1, 0)
        edge = any(not inside(x + dx, y + dy) for dx, dy in ((rim, 0), (-rim, 0), (0, rim), (0, -rim)))
        return (0.15, 0.15, 0.2, 1) if edge else (1, 1, 1, 1)

    return pixel


if __name__ == "__main__":
    png(OUT / "rounded.png", 64, 64, rounded(64, 64, 24))
    png(OUT / "button-raised.png", 96, 96, rounded(96, 96, 36, shade=True))
    png(OUT / "ring.png", 128, 128, ring(128, 10))
    png(OUT / "dot.png", 64, 64, dot(64))
    png(OUT / "star.png", 64, 64, star(64))
    png(OUT / "hand.png", 128, 128, hand(128))
