#!/usr/bin/env python3
"""How much of a frame one flat colour covers: a bare floor reads as an empty level.

Shoots each level with the bot (the release build's `shot`), counts the picture's colours in
steps of 8 per channel and prints the share of the commonest one. Exits 1 when a share is over
the limit. Reads PNGs itself (8-bit RGB or RGBA, as `shot` writes them): no imaging library.

    python3 tools/colour_share.py                    # levels 1 5 10 18 30, bot at 9 s, 540x960
    python3 tools/colour_share.py --levels 3 7 --seconds 12 --limit 0.45
    python3 tools/colour_share.py --png some.png     # just count a picture
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib
from collections import Counter

STEP = 8


def read_png(path):
    """(width, height, channels, rows of bytes) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def top_share(path):
    """(share of the commonest colour, that colour as 0-255 RGB of its step's floor)."""
    width, height, channels, rows = read_png(path)
    counts = Counter()
    for row in rows:
        quant = bytes(v & ~(STEP - 1) for v in row)
        if channels == 4:
            counts.update(quant[i:i + 3] for i in range(0, len(quant), 4))
        else:
            counts.update(quant[i:i + 3] for i in range(0, len(quant), 3))
    colour, n = counts.most_common(1)[0]
    return n / (width * height), tuple(colour)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--levels", type=int, nargs="*", default=[1, 5, 10, 18, 30])
    ap.add_argument("--seconds", type=float, default=9)
    ap.add_argument("--window", default="540x960")
    ap.add_argument("--limit", type=float, default=0.45)
    ap.add_argument("--bin", default="build/release/heisthold")
    ap.add_argument("--keep", help="folder to keep the shots in")
    ap.add_argument("--png", nargs="*", help="count these pictures instead of shooting levels")
    args = ap.parse_args()
    work = tempfile.mkdtemp()
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)  # shot writes into a folder, it makes none
    pictures = [(p, p) for p in args.png] if args.png else []
    for level in [] if args.png else args.levels:
        out = os.path.join(args.keep or work, f"level{level:02d}-{args.window}.png")
        subprocess.run([args.bin, "shot", "--level", str(level), "--bot", "--seed", "1", "--seconds", str(args.seconds),
                        "--window", args.window, "--data-dir", os.path.join(work, f"data{level}"), "--out", out],
                       check=True, stdout=subprocess.DEVNULL)
        pictures.append((f"level {level}", out))
    worst = 0.0
    for name, path in pictures:
        share, colour = top_share(path)
        worst = max(worst, share)
        print(f"{name}: {share * 100:.1f} % of the frame is rgb{colour}")
    sys.exit(1 if worst > args.limit else 0)


if __name__ == "__main__":
    main()
