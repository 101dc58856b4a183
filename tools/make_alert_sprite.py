#!/usr/bin/env python3
"""Draws the alert marker shown over a chasing neighbour: a round yellow badge with a dark rim,
a bold red exclamation mark and a point towards his head, anti-aliased by 4x4 supersampling.
Run from the repository root: python3 tools/make_alert_sprite.py
"""
import math
import struct
import zlib
from pathlib import Path

W, H, SS = 96, 128, 4
YELLOW = (255, 206, 48)
RIM = (70, 40, 20)
RED = (214, 40, 32)


def png(rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def colour_at(x, y):
    """The colour of one sample (pixels, y down), or None outside the badge."""
    cx, cy, r = 48.0, 46.0, 42.0
    d = math.hypot(x - cx, y - cy)
    # The point: a triangle under the badge towards the head.
    in_point = 78 <= y <= 122 and abs(x - cx) <= (122 - y) * 0.45
    if d > r and not in_point:
        return None
    inner = d <= r - 6 or (in_point and abs(x - cx) <= (122 - y) * 0.45 - 6 and y < 116 and d > r - 6 and y > cy)
    if not inner:
        return RIM
    # The mark: a tapering bar and a dot.
    if 16 <= y <= 58 and abs(x - cx) <= 9 - (y - 16) * 0.08:
        return RED
    if math.hypot(x - cx, y - 70) <= 7.5:
        return RED
    return YELLOW


def main():
    rows = []
    for py in range(H):
        row = []
        for px in range(W):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    c = colour_at(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS)
                    if c:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 1
            n = acc[3]
            if n:
                row += [int(acc[0] / n), int(acc[1] / n), int(acc[2] / n), int(255 * n / (SS * SS))]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    Path("assets/sprites/ui/alert.png").write_bytes(png(rows))


if __name__ == "__main__":
    main()
