#!/usr/bin/env python3
"""Draws the tileable ground and floor textures as RGB PNGs in assets/textures/ground/.

Each is a light detail map (mean about 0.9) that the ground's material colour tints, so a level's
palette stays in its material and one texture serves every ground of its kind:

- grass: soft patches and scattered tufts of blades;
- paving: square slabs with grout, each slab its own tone;
- sand: wind ripples and grains;
- earth: cracked dry clay;
- snow: drifts with a trail of footprints and a sled's two lines;
- boards: floorboards for inside the houses, planks with seams and grain.

Everything wraps around the edges, so the tiles meet without a seam. Run from the repository
root: python3 tools/make_ground_textures.py
"""
import math
import random
import struct
import zlib
from pathlib import Path

SIZE = 128


def png(width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


class Canvas:
    """Float RGB in 0..1, wrapping at its edges."""

    def __init__(self, base):
        self.px = [list(base) for _ in range(SIZE * SIZE)]

    def mul(self, x, y, f):
        p = self.px[(y % SIZE) * SIZE + x % SIZE]
        for i in range(3):
            p[i] *= f[i] if isinstance(f, tuple) else f

    def set(self, x, y, c):
        self.px[(y % SIZE) * SIZE + x % SIZE] = list(c)

    def blob(self, cx, cy, rx, ry, f):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1:
                    self.mul(x, y, f)

    def bytes(self):
        out = bytearray()
        for p in self.px:
            out += bytes(max(0, min(255, int(round(v * 255)))) for v in p)
        return out


def noise(rng, cells):
    """Smooth value noise in -1..1 that tiles: a wrapped lattice of `cells` per side."""
    lattice = [[rng.uniform(-1, 1) for _ in range(cells)] for _ in range(cells)]
    step = SIZE / cells
    out = []
    for y in range(SIZE):
        for x in range(SIZE):
            gx, gy = x / step, y / step
            ix, iy = int(gx), int(gy)
            tx, ty = gx - ix, gy - iy
            tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
            a = lattice[iy % cells][ix % cells]
            b = lattice[iy % cells][(ix + 1) % cells]
            c = lattice[(iy + 1) % cells][ix % cells]
            d = lattice[(iy + 1) % cells][(ix + 1) % cells]
            out.append((a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty)
    return out


def shade(canvas, field, amount):
    for i, v in enumerate(field):
        f = 1 + amount * v
        canvas.px[i] = [c * f for c in canvas.px[i]]


def grass(rng):
    c = Canvas((0.92, 0.92, 0.9))
    shade(c, noise(rng, 4), 0.06)
    shade(c, noise(rng, 16), 0.04)
    for _ in range(70):  # tufts: a few blades leaning out from one root, darker at the root
        x, y = rng.randrange(SIZE), rng.randrange(SIZE)
        tone = rng.choice([(0.8, 0.86, 0.78), (1.06, 1.05, 0.86), (0.86, 0.92, 0.8)])
        for _ in range(rng.randint(3, 5)):
            lean = rng.uniform(-0.7, 0.7)
            for k in range(rng.randint(3, 6)):
                c.mul(int(x + lean * k), y - k, tone)
    for _ in range(14):  # a few flowers
        x, y = rng.randrange(SIZE), rng.randrange(SIZE)
        c.set(x, y, rng.choice([(1.0, 1.0, 0.95), (1.0, 0.95, 0.6)]))
    return c


def paving(rng):
    c = Canvas((0.9, 0.9, 0.9))
    slab = SIZE // 4
    for sy in range(4):
        for sx in range(4):
            tone = rng.uniform(0.9, 1.05)
            offset = slab // 2 if sy % 2 else 0  # every other row half a slab along
            for y in range(sy * slab, (sy + 1) * slab):
                for x in range(slab):
                    gx = sx * slab + x + offset
                    edge = x in (0, slab - 1) or y % slab in (0, slab - 1)
                    c.mul(gx, y, 0.8 if edge else tone)
    shade(c, noise(rng, 32), 0.04)
    for _ in range(40):  # worn specks
        c.mul(rng.randrange(SIZE), rng.randrange(SIZE), 0.88)
    return c


def sand(rng):
    c = Canvas((0.93, 0.92, 0.9))
    warp = noise(rng, 4)
    for y in range(SIZE):
        for x in range(SIZE):
            phase = (y / SIZE * 6 + warp[y * SIZE + x] * 0.6) * 2 * math.pi  # six ripples per tile
            c.mul(x, y, 1 + 0.03 * math.sin(phase))
    for _ in range(400):
        c.mul(rng.randrange(SIZE), rng.randrange(SIZE), rng.choice([0.9, 1.05]))
    return c


def earth(rng):
    c = Canvas((0.92, 0.91, 0.9))
    shade(c, noise(rng, 8), 0.06)
    for _ in range(16):  # cracks: wandering dark lines
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        heading = rng.uniform(0, 2 * math.pi)
        for _ in range(rng.randint(12, 30)):
            c.mul(int(x), int(y), 0.75)
            heading += rng.uniform(-0.6, 0.6)
            x, y = x + math.cos(heading), y + math.sin(heading)
    return c


def snow(rng):
    c = Canvas((0.97, 0.97, 0.97))
    shade(c, noise(rng, 4), 0.025)
    # Footprints, left and right, along a gentle curve across the tile (it wraps, so the trail runs on).
    for i in range(16):
        t = i / 16
        y = t * SIZE
        x = SIZE * 0.3 + 10 * math.sin(t * 2 * math.pi)
        side = 3 if i % 2 else -3
        c.blob(x + side, y, 1.6, 2.6, (0.86, 0.88, 0.93))
    for k in (0, 5):  # a sled's runners
        for y in range(SIZE):
            x = int(SIZE * 0.72 + k + 6 * math.sin(y / SIZE * 2 * math.pi))
            c.mul(x, y, (0.9, 0.91, 0.95))
    return c


def boards(rng):
    c = Canvas((0.95, 0.93, 0.9))
    plank = SIZE // 8
    for row in range(8):
        seam = rng.randrange(SIZE)  # where this plank's end meets the next
        tone = rng.uniform(0.88, 1.04)
        grain = rng.uniform(0, 2 * math.pi)
        for y in range(row * plank, (row + 1) * plank):
            for x in range(SIZE):
                f = tone * (1 + 0.04 * math.sin(x / SIZE * 2 * math.pi * 3 + grain + (y % plank) * 0.7))
                if y % plank == 0 or (x - seam) % SIZE == 0:
                    f *= 0.7
                c.mul(x, y, f)
    return c


KINDS = {"grass": grass, "paving": paving, "sand": sand, "earth": earth, "snow": snow, "boards": boards}


def main():
    out = Path("assets/textures/ground")
    out.mkdir(parents=True, exist_ok=True)
    for i, (name, draw) in enumerate(KINDS.items()):
        (out / f"{name}.png").write_bytes(png(SIZE, SIZE, draw(random.Random(29 + i)).bytes()))


if __name__ == "__main__":
    main()
