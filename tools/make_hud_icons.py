#!/usr/bin/env python3
"""Draws the play HUD's pause, retry and menu buttons (64x64 RGBA PNGs) into assets/sprites/ui/.

Each is the HUD's blue disc with a white mark: two bars for pause, an open ring with an
arrow head for retry, a toothed wheel for the menu. Run from the repository root; the outputs are committed.
"""
import math
import struct
import zlib
from pathlib import Path

SIZE = 64
BLUE = (70, 90, 200, 255)
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def icon(mark):
    rows = []
    c = (SIZE - 1) / 2
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            dx, dy = x - c, y - c
            if math.hypot(dx, dy) > 31:
                row.append(CLEAR)
            elif mark(dx, dy):
                row.append(WHITE)
            else:
                row.append(BLUE)
        rows.append(row)
    return rows


def pause(dx, dy):
    return abs(dy) <= 14 and 4 <= abs(dx) <= 11


def retry(dx, dy):
    r = math.hypot(dx, dy)
    # Screen rows grow downwards: angle 0 points right, 90 points down.
    a = math.degrees(math.atan2(dy, dx)) % 360
    ring = 10 <= r <= 16 and not (285 <= a <= 345)
    # The arrow head at the ring's open end (angle 285), pointing along the turn.
    hx, hy = 13 * math.cos(math.radians(285)), 13 * math.sin(math.radians(285))
    ux, uy = dx - hx, dy - hy
    head = ux >= -1 and abs(uy) <= 8 - ux * 0.9 and ux <= 9
    return ring or head


def gear(dx, dy):
    r = math.hypot(dx, dy)
    if r < 6:
        return False  # the axle hole
    if r <= 17:
        return True
    # Eight square-ish teeth around the wheel.
    a = math.degrees(math.atan2(dy, dx)) % 45
    return r <= 25 and 11 <= a <= 34


def bolt(dx, dy):
    # Two slanted strokes meeting in a zigzag, from the upper right to the lower left.
    upper = -20 <= dy <= 2 and abs(dx - (2 - (dy + 20) * 0.45) - 2) <= 5 - (dy + 20) * 0.1
    lower = -2 <= dy <= 20 and abs(dx - (6 - (dy + 2) * 0.45) + 4) <= 3 - (dy + 2) * 0.12
    bar = -3 <= dy <= 2 and -9 <= dx <= 9
    return upper or lower or bar


def main():
    out = Path("assets/sprites/ui")
    (out / "pause.png").write_bytes(png(icon(pause)))
    (out / "retry.png").write_bytes(png(icon(retry)))
    (out / "gear.png").write_bytes(png(icon(gear)))
    (out / "gun.png").write_bytes(png(icon(bolt)))


if __name__ == "__main__":
    main()
