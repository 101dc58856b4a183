#!/usr/bin/env python3
"""Draws the effect textures as RGBA PNGs: the stun beam's animation frames and the vision cone's
soft rim.

Each frame is a jagged electric arc across a 128x32 strip (u along the beam, v across it): a white
core with a blue glow fading to transparent, the zigzag different in every frame so that stepping
through them makes the arc crackle. Run from the repository root: python3 tools/make_effect_textures.py
"""
import math
import random
import struct
import zlib
from pathlib import Path

W, H = 128, 32
FRAMES = 4


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def arc(rng):
    """The arc's height (pixels from the strip's middle) at every column: a few random kinks."""
    knots = [0.0] + [rng.uniform(-9, 9) for _ in range(7)] + [0.0]
    step = (W - 1) / (len(knots) - 1)
    heights = []
    for x in range(W):
        i = min(int(x / step), len(knots) - 2)
        t = x / step - i
        heights.append(knots[i] * (1 - t) + knots[i + 1] * t + rng.uniform(-1.2, 1.2))
    return heights


def frame(seed):
    rng = random.Random(seed)
    main, branch = arc(rng), arc(rng)
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            d = min(abs(y - (H / 2 + main[x])), abs(y - (H / 2 + branch[x] * 0.6)) + 1.5)
            core = max(0.0, 1.0 - d / 1.6)
            glow = math.exp(-d * d / 18.0)
            a = min(1.0, core + 0.75 * glow)
            r = int(150 + 105 * core)
            g = int(200 + 55 * core)
            row += [r, g, 255, int(255 * a)]
        rows.append(row)
    return rows


def cone_edge():
    """64x4, u from the cone's eye (0) to its rim (1): opaque, then fading over the last fifth."""
    width = 64
    row = []
    for x in range(width):
        u = (x + 0.5) / width
        a = 1.0 if u < 0.82 else max(0.0, 1.0 - (u - 0.82) / 0.18 * 0.8)
        row += [255, 255, 255, int(255 * a)]
    return width, 4, [row] * 4


def main():
    out = Path("assets/textures/effects")
    out.mkdir(parents=True, exist_ok=True)
    for i in range(FRAMES):
        (out / f"stun-beam-{i}.png").write_bytes(png(W, H, frame(7 + i)))
    (out / "cone-edge.png").write_bytes(png(*cone_edge()))


if __name__ == "__main__":
    main()
