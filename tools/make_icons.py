#!/usr/bin/env python3
"""Draws the requirement-panel icons of the furniture kinds as small RGBA PNGs.

Each icon is a few flat rectangles on a transparent 32x32 canvas, so the panel can tint and scale
them. Run from the repository root: python3 tools/make_icons.py
"""
import struct
import zlib
from pathlib import Path

SIZE = 32

# Per kind: a list of (x0, y0, x1, y1, colour) rectangles, y down, end-exclusive.
WOOD = (150, 98, 56, 255)
DARK = (92, 60, 36, 255)
WHITE = (236, 236, 230, 255)
STEEL = (170, 180, 190, 255)
BLUE = (80, 130, 200, 255)
RED = (196, 72, 60, 255)
GLASS = (150, 210, 240, 255)
BRICK = (176, 96, 70, 255)

ICONS = {
    "cabinet": [(6, 6, 26, 28, WOOD), (15, 6, 17, 28, DARK), (12, 15, 14, 19, WHITE), (18, 15, 20, 19, WHITE)],
    "armsofa": [(3, 14, 29, 24, RED), (3, 10, 7, 24, RED), (25, 10, 29, 24, RED), (7, 9, 25, 15, RED),
                (4, 24, 6, 27, DARK), (26, 24, 28, 27, DARK)],
    "shelf": [(5, 4, 7, 28, WOOD), (25, 4, 27, 28, WOOD), (5, 8, 27, 10, WOOD), (5, 16, 27, 18, WOOD),
              (5, 24, 27, 26, WOOD), (9, 11, 12, 16, BLUE), (13, 12, 15, 16, RED), (18, 19, 22, 24, GLASS)],
    "table": [(3, 10, 29, 14, WOOD), (5, 14, 8, 27, DARK), (24, 14, 27, 27, DARK)],
    "washer": [(6, 4, 26, 28, WHITE), (6, 4, 26, 8, STEEL), (10, 11, 22, 23, STEEL), (12, 13, 20, 21, GLASS)],
    "refregerator": [(8, 2, 24, 30, WHITE), (8, 12, 24, 13, STEEL), (20, 5, 22, 10, STEEL),
                     (20, 15, 22, 22, STEEL)],
    "storage": [(4, 8, 28, 28, DARK), (6, 10, 26, 26, WOOD), (4, 16, 28, 18, DARK), (14, 12, 18, 15, STEEL)],
    "swing": [(4, 3, 28, 5, DARK), (8, 5, 10, 22, STEEL), (22, 5, 24, 22, STEEL), (6, 22, 26, 25, WOOD)],
    "wall-base": [(2, 6, 30, 28, BRICK), (2, 12, 30, 13, WHITE), (2, 19, 30, 20, WHITE), (10, 6, 11, 12, WHITE),
                  (20, 13, 21, 19, WHITE), (10, 20, 11, 28, WHITE)],
    "wall-window": [(2, 6, 30, 28, BRICK), (9, 11, 23, 23, WHITE), (10, 12, 22, 22, GLASS),
                    (15, 12, 17, 22, WHITE)],
    "wall-door": [(2, 6, 30, 28, BRICK), (11, 10, 21, 28, WOOD), (18, 18, 20, 20, STEEL)],
}


def png(pixels):
    """pixels: SIZE rows of SIZE RGBA tuples."""
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def draw(rects):
    pixels = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    for x0, y0, x1, y1, colour in rects:
        for y in range(y0, y1):
            for x in range(x0, x1):
                pixels[y][x] = colour
    return pixels


def main():
    out = Path("assets/sprites/icons")
    out.mkdir(parents=True, exist_ok=True)
    for name, rects in ICONS.items():
        (out / f"{name}.png").write_bytes(png(draw(rects)))


if __name__ == "__main__":
    main()
