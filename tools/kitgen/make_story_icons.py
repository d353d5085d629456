#!/usr/bin/env python3
"""Draws the story menu's white icons (resources/Story/Icons): the two page-turn arrows, close,
replay, narration on/off and auto mode. Shapes are signed distances with smooth edges, written as
PNG through zlib with the standard library only. Run it again after changing a shape.
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Story", "Icons")
SIZE = 128


def segment(ax, ay, bx, by, w):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - w
    return d


def triangle(pts):
    def d(x, y):
        signs = set()
        best = 1e9
        for i in range(3):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % 3]
            cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
            signs.add(cross > 0)
            best = min(best, segment(ax, ay, bx, by, 0)(x, y))
        # Inside when the point is on the same side of every edge, whichever way the corners turn.
        return -best if len(signs) == 1 else best
    return d


def arc(cx, cy, r, w, start, end):
    def d(x, y):
        a = math.atan2(y - cy, x - cx) % (2 * math.pi)
        if start <= a <= end:
            return abs(math.hypot(x - cx, y - cy) - r) - w
        pa = (cx + r * math.cos(start), cy + r * math.sin(start))
        pb = (cx + r * math.cos(end), cy + r * math.sin(end))
        return min(math.hypot(x - pa[0], y - pa[1]), math.hypot(x - pb[0], y - pb[1])) - w
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def box(x0, y0, x1, y1):
    return lambda x, y: max(x0 - x, x - x1, y0 - y, y - y1)


ICONS = {
    "ArrowLeft": union(segment(80, 24, 40, 64, 11), segment(40, 64, 80, 104, 11)),
    "ArrowRight": union(segment(48, 24, 88, 64, 11), segment(88, 64, 48, 104, 11)),
    "Close": union(segment(34, 34, 94, 94, 11), segment(94, 34, 34, 94, 11)),
    "Replay": union(arc(64, 64, 38, 9, 0.9, 2 * math.pi - 0.3),
                    triangle([(104, 36), (78, 62), (110, 70)])),
    "Sound": union(box(22, 48, 46, 80), triangle([(30, 64), (72, 22), (72, 106)]),
                   arc(72, 64, 22, 6, 2 * math.pi - 0.9, 2 * math.pi), arc(72, 64, 22, 6, 0, 0.9),
                   arc(72, 64, 40, 6, 2 * math.pi - 0.8, 2 * math.pi), arc(72, 64, 40, 6, 0, 0.8)),
    "Auto": triangle([(42, 24), (42, 104), (104, 64)]),
}


def write_png(path, shape):
    raw = bytearray()
    for y in range(SIZE):
        raw.append(0)
        for x in range(SIZE):
            cover = max(0.0, min(1.0, 0.5 - shape(x + 0.5, y + 0.5)))
            raw += bytes((255, 255, 255, int(round(cover * 255))))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    for name, shape in ICONS.items():
        write_png(os.path.join(ROOT, name + ".png"), shape)
