#!/usr/bin/env python3
"""Draws the home chrome's white icons (resources/Home/Icons): search, settings, share, back, home,
dashboard, close and rows, 128 x 128 RGBA, shapes from distance functions with a one-pixel soft edge.

Pure Python (zlib for the PNG), so it runs anywhere; run it again after changing a shape.
"""
import math
import os
import struct
import zlib

SIZE = 128
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Home", "Icons")


def seg(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def ring(px, py, cx, cy, r, w):
    return abs(math.hypot(px - cx, py - cy) - r) - w / 2


def disc(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def line(px, py, ax, ay, bx, by, w):
    return seg(px, py, ax, ay, bx, by) - w / 2


def polygon(px, py, pts):
    # Distance to a closed polygon's edge, negative inside (even-odd rule).
    d = min(seg(px, py, *pts[i], *pts[(i + 1) % len(pts)]) for i in range(len(pts)))
    inside = False
    for i in range(len(pts)):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % len(pts)]
        if (y1 > py) != (y2 > py) and px < (x2 - x1) * (py - y1) / (y2 - y1) + x1:
            inside = not inside
    return -d if inside else d


def search(x, y):
    return min(ring(x, y, 54, 54, 30, 14), line(x, y, 76, 76, 104, 104, 18))


def settings(x, y):
    a = math.atan2(y - 64, x - 64)
    r = math.hypot(x - 64, y - 64)
    teeth = 44 + 10 * max(0.0, min(1.0, 3 * math.cos(8 * a)))
    body = r - teeth
    return max(body, -(r - 16))


def share(x, y):
    return min(disc(x, y, 92, 30, 16), disc(x, y, 36, 64, 16), disc(x, y, 92, 98, 16),
               line(x, y, 36, 64, 92, 30, 8), line(x, y, 36, 64, 92, 98, 8))


def back(x, y):
    return min(line(x, y, 30, 64, 100, 64, 16), line(x, y, 30, 64, 62, 32, 16), line(x, y, 30, 64, 62, 96, 16))


def home(x, y):
    roof = polygon(x, y, [(64, 18), (112, 62), (16, 62)])
    walls = polygon(x, y, [(30, 58), (98, 58), (98, 108), (30, 108)])
    door = polygon(x, y, [(54, 78), (74, 78), (74, 108), (54, 108)])
    return max(min(roof, walls), -door)


def dashboard(x, y):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 54 if i % 2 == 0 else 24
        pts.append((64 + r * math.cos(a), 68 + r * math.sin(a)))
    return polygon(x, y, pts)


def rounded_box(px, py, cx, cy, hw, hh, r):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def rows(x, y):
    # Two rows of two covers: the library shown in rows.
    return min(rounded_box(x, y, cx, cy, 22, 20, 8) for cx in (38, 90) for cy in (40, 88))


def close(x, y):
    return min(line(x, y, 32, 32, 96, 96, 18), line(x, y, 96, 32, 32, 96, 18))


ICONS = {"Search": search, "Settings": settings, "Share": share, "Back": back, "HomeIcon": home,
         "Dashboard": dashboard, "Close": close, "Rows": rows}


# The search button's picture is one image, a sky disc with the white glass, because the button
# switches its own image off for English content and an icon child would stay behind.
SKY = (0x4F, 0xB3, 0xFF)


def png(path, shape, disc_colour=None, size=SIZE):
    scale = SIZE / size
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            x, y = (i + 0.5) * scale, (j + 0.5) * scale
            glyph = max(0.0, min(1.0, 0.5 - shape(x, y) / scale))
            if disc_colour is None:
                row += bytes([255, 255, 255, int(round(glyph * 255))])
                continue
            # The glyph at 80 % inside the disc, over the disc's colour.
            inner = max(0.0, min(1.0, 0.5 - shape(64 + (x - 64) / 0.8, 64 + (y - 64) / 0.8) / scale))
            edge = max(0.0, min(1.0, 0.5 - disc(x, y, 64, 64, 63) / scale))
            rgb = [int(round(c * (1 - inner) + 255 * inner)) for c in disc_colour]
            row += bytes(rgb + [int(round(edge * 255))])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, shape in ICONS.items():
        png(os.path.join(ROOT, name + ".png"), shape)
    png(os.path.join(ROOT, "SearchRound.png"), search, SKY, 256)


if __name__ == "__main__":
    main()
