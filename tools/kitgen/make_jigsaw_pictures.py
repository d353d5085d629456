#!/usr/bin/env python3
"""Draws the jigsaw scene's built-in pictures (resources/Jigsaw): the tab every piece's knobs and
sockets are cut from (a round knob on a neck, pointing up, its base on the bottom row so it joins
the piece's body) and the white icons of the pause, hint and music buttons. Shapes are signed
distances with smooth edges, written as PNG through zlib with the standard library only.
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Jigsaw")


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(x0, y0, x1, y1):
    return lambda x, y: max(x0 - x, x - x1, y0 - y, y - y1)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def star(cx, cy, outer, inner, points=5):
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))

    def d(x, y):
        # Distance to the outline, negative inside (even-odd rule over the edges).
        inside = False
        best = 1e9
        for i in range(len(corners)):
            (ax, ay), (bx, by) = corners[i], corners[(i + 1) % len(corners)]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
        return -best if inside else best
    return d


# Rows top to bottom: the tab's base (y = 25) is the bottom row. Sized for pieces of 100 element
# pixels: a knob of two fifths of a side, a quarter deep.
TAB_W, TAB_H = 40, 26
PICTURES = {
    "Tab": (TAB_W, TAB_H, union(box(13.5, 15, 26.5, 30), circle(20, 11.5, 10.5))),
    "Pause": (128, 128, union(box(36, 28, 56, 100), box(72, 28, 92, 100))),
    "Hint": (128, 128, star(64, 68, 50, 21)),
    "Music": (128, 128, union(circle(44, 92, 17), circle(92, 80, 17), box(52, 26, 60, 92), box(100, 14, 108, 80),
                              lambda x, y: abs(y - (34 - (x - 56) * 12 / 48)) - 8 if 52 <= x <= 108 else 1e9)),
}


def write_png(path, width, height, shape):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            cover = max(0.0, min(1.0, 0.5 - shape(x + 0.5, y + 0.5)))
            raw += bytes((255, 255, 255, int(round(cover * 255))))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    for name, (w, h, shape) in PICTURES.items():
        write_png(os.path.join(ROOT, name + ".png"), w, h, shape)
