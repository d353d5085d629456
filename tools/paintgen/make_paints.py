#!/usr/bin/env python3
"""Draws the drawing activity's background pictures: resources/Paints/01.png ... 11.png.

Each is a dark outline picture on a clear ground (a sun, a house, a flower, a fish, a cat, a car,
a tree, a butterfly, a rocket, a boat, balloons) that a child paints over; the drawing page's white
paper shows through the clear parts. Lines are drawn as a distance field of segments with one pixel
of soft edge, with the standard library only (PNG through zlib), so the same bytes come out on
every run. Usage: make_paints.py [resources folder]
"""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
W, H = 720, 960
HALF = 4.5          # half the line width, pixels
INK = (52, 40, 70)


class Lines:
    def __init__(self):
        self.d = [1e9] * (W * H)

    def segment(self, ax, ay, bx, by):
        x0 = max(0, int(min(ax, bx) - HALF - 2)); x1 = min(W - 1, int(max(ax, bx) + HALF + 2))
        y0 = max(0, int(min(ay, by) - HALF - 2)); y1 = min(H - 1, int(max(ay, by) + HALF + 2))
        dx, dy = bx - ax, by - ay
        l2 = dx * dx + dy * dy or 1e-9
        d = self.d
        for y in range(y0, y1 + 1):
            py = y + 0.5
            row = y * W
            for x in range(x0, x1 + 1):
                px = x + 0.5
                t = ((px - ax) * dx + (py - ay) * dy) / l2
                t = 0.0 if t < 0 else 1.0 if t > 1 else t
                ex, ey = px - ax - t * dx, py - ay - t * dy
                v = math.sqrt(ex * ex + ey * ey)
                if v < d[row + x]:
                    d[row + x] = v

    def poly(self, pts, closed=False):
        for i in range(len(pts) - (0 if closed else 1)):
            a, b = pts[i], pts[(i + 1) % len(pts)]
            self.segment(a[0], a[1], b[0], b[1])

    def ellipse(self, cx, cy, rx, ry, angle=0.0, start=0.0, end=2 * math.pi, steps=64):
        ca, sa = math.cos(angle), math.sin(angle)
        pts = []
        for i in range(steps + 1):
            t = start + (end - start) * i / steps
            ex, ey = rx * math.cos(t), ry * math.sin(t)
            pts.append((cx + ex * ca - ey * sa, cy + ex * sa + ey * ca))
        self.poly(pts)

    def circle(self, cx, cy, r, **kw):
        self.ellipse(cx, cy, r, r, **kw)

    def png(self):
        raw = bytearray()
        for y in range(H):
            raw.append(0)
            for x in range(W):
                a = HALF + 0.5 - self.d[y * W + x]
                a = 0 if a <= 0 else 255 if a >= 1 else int(round(a * 255))
                raw += bytes((INK[0], INK[1], INK[2], a)) if a else b"\0\0\0\0"

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def ground(p, y=840):
    p.segment(40, y, 680, y)


def sun(p):
    p.circle(360, 400, 150)
    for i in range(12):
        a = i * math.pi / 6
        p.segment(360 + 190 * math.cos(a), 400 + 190 * math.sin(a), 360 + 280 * math.cos(a), 400 + 280 * math.sin(a))
    p.circle(305, 370, 18); p.circle(415, 370, 18)
    p.ellipse(360, 430, 70, 45, start=0.15 * math.pi, end=0.85 * math.pi)


def house(p):
    p.poly([(150, 480), (150, 820), (570, 820), (570, 480)], closed=True)
    p.poly([(110, 500), (360, 230), (610, 500)])
    p.poly([(310, 820), (310, 640), (410, 640), (410, 820)])
    p.circle(390, 735, 8)
    for x in (190, 450):
        p.poly([(x, 540), (x + 80, 540), (x + 80, 610), (x, 610)], closed=True)
        p.segment(x + 40, 540, x + 40, 610); p.segment(x, 575, x + 80, 575)
    p.poly([(460, 380), (460, 280), (510, 280), (510, 430)])
    ground(p)


def flower(p):
    cx, cy = 360, 360
    for i in range(8):
        a = i * math.pi / 4
        p.ellipse(cx + 105 * math.cos(a), cy + 105 * math.sin(a), 70, 38, angle=a)
    p.circle(cx, cy, 55)
    p.poly([(360, 470), (350, 600), (360, 840)])
    p.ellipse(290, 650, 70, 26, angle=-0.5); p.ellipse(430, 700, 70, 26, angle=0.5)
    ground(p)


def fish(p):
    p.ellipse(330, 470, 220, 140)
    p.poly([(540, 470), (680, 340), (680, 600)], closed=True)
    p.circle(210, 440, 22)
    p.ellipse(180, 520, 40, 20, start=0.1 * math.pi, end=0.9 * math.pi)
    p.ellipse(360, 470, 80, 110, start=-0.5 * math.pi, end=0.5 * math.pi)
    p.poly([(280, 335), (330, 240), (420, 345)])
    for (x, y, r) in ((120, 230, 22), (90, 160, 15), (140, 110, 10)):
        p.circle(x, y, r)


def cat(p):
    p.ellipse(360, 380, 190, 160)
    p.poly([(210, 290), (230, 140), (320, 230)]); p.poly([(510, 290), (490, 140), (400, 230)])
    p.circle(290, 360, 22); p.circle(430, 360, 22)
    p.poly([(340, 420), (380, 420), (360, 445)], closed=True)
    p.ellipse(335, 460, 25, 20, start=0, end=math.pi); p.ellipse(385, 460, 25, 20, start=0, end=math.pi)
    for dy in (-20, 10):
        p.segment(300, 440 + dy / 2, 120, 420 + dy); p.segment(420, 440 + dy / 2, 600, 420 + dy)
    p.ellipse(360, 700, 170, 140, start=math.pi, end=2 * math.pi)
    p.segment(190, 700, 530, 700)
    p.ellipse(580, 640, 70, 120, start=-0.5 * math.pi, end=0.6 * math.pi)


def car(p):
    p.poly([(60, 620), (60, 500), (190, 480), (260, 360), (480, 360), (560, 480), (660, 500), (660, 620)],
           closed=True)
    p.poly([(280, 470), (300, 390), (360, 390), (360, 470)], closed=True)
    p.poly([(400, 470), (400, 390), (460, 390), (510, 470)], closed=True)
    for x in (190, 530):
        p.circle(x, 630, 70); p.circle(x, 630, 25)
    p.circle(630, 540, 16)
    ground(p, 710)


def tree(p):
    p.poly([(320, 840), (330, 560), (390, 560), (400, 840)])
    p.segment(345, 620, 270, 560); p.segment(375, 640, 450, 590)
    for (x, y, r) in ((360, 300, 140), (230, 430, 110), (490, 430, 110), (360, 480, 100)):
        p.circle(x, y, r)
    for (x, y) in ((300, 300), (420, 380), (250, 460), (480, 470)):
        p.circle(x, y, 18)
    ground(p)


def butterfly(p):
    p.ellipse(360, 480, 28, 170)
    p.circle(360, 290, 36)
    p.ellipse(340, 200, 10, 70, angle=-0.35, start=-0.5 * math.pi, end=0.1 * math.pi)
    p.ellipse(380, 200, 10, 70, angle=0.35, start=0.9 * math.pi, end=1.5 * math.pi)
    for s in (-1, 1):
        p.ellipse(360 + s * 170, 400, 150, 120, angle=s * -0.4)
        p.ellipse(360 + s * 140, 620, 110, 90, angle=s * 0.4)
        p.circle(360 + s * 180, 400, 40)
        p.circle(360 + s * 140, 630, 30)


def rocket(p):
    p.poly([(280, 700), (280, 330), (360, 120), (440, 330), (440, 700)], closed=True)
    p.circle(360, 380, 50); p.circle(360, 380, 30)
    p.poly([(280, 560), (180, 720), (280, 690)]); p.poly([(440, 560), (540, 720), (440, 690)])
    p.segment(280, 560, 440, 560)
    p.poly([(310, 700), (330, 820), (360, 760), (390, 820), (410, 700)])
    for (x, y) in ((120, 200), (600, 260), (150, 470), (590, 520)):
        p.segment(x - 25, y, x + 25, y); p.segment(x, y - 25, x, y + 25)


def boat(p):
    p.poly([(110, 620), (610, 620), (520, 760), (200, 760)], closed=True)
    p.segment(370, 620, 370, 140)
    p.poly([(390, 170), (390, 590), (620, 590)], closed=True)
    p.poly([(350, 230), (350, 590), (170, 590)], closed=True)
    for x in (240, 360, 480):
        p.circle(x, 690, 22)
    for k in range(3):
        p.ellipse(130 + k * 230, 840, 115, 30, start=math.pi, end=2 * math.pi)


def balloons(p):
    for (x, y, rx, ry) in ((230, 300, 110, 135), (470, 260, 120, 145), (360, 480, 100, 125)):
        p.ellipse(x, y, rx, ry)
        tip = y + ry
        p.poly([(x - 15, tip + 18), (x, tip), (x + 15, tip + 18)], closed=True)
        p.poly([(x, tip + 18), (x + 20, tip + 120), (360, 860)])
        p.ellipse(x - rx * 0.45, y - ry * 0.45, rx * 0.18, ry * 0.22, angle=-0.4, start=math.pi, end=1.6 * math.pi)


PICTURES = [sun, house, flower, fish, cat, car, tree, butterfly, rocket, boat, balloons]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else ROOT
    folder = os.path.join(root, "Paints")
    os.makedirs(folder, exist_ok=True)
    for number, draw in enumerate(PICTURES, start=1):
        lines = Lines()
        draw(lines)
        with open(os.path.join(folder, "%02d.png" % number), "wb") as out:
            out.write(lines.png())


if __name__ == "__main__":
    main()
