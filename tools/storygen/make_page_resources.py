#!/usr/bin/env python3
"""Draws the newer story pages' built-in resources: Grandma's three outfits (resources/Vavuv The
Cat/Sprites/Page9/Grandma1..3), and the big tree's falling leaf (resources/Dare And The
Ant/Templates/SubTemplates/BigTreeLeaf with its sprite and clip). Shapes are signed distances with
smooth edges, painted back to front and written as PNG through zlib with the standard library
only, so every run writes the same bytes. Run it again after changing a shape.
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    def d(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1) * min(rx, ry)
    return d


def segment(ax, ay, bx, by, w):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - w
    return d


def polygon(pts):
    def d(x, y):
        inside = False
        best = 1e9
        j = len(pts) - 1
        for i in range(len(pts)):
            (xi, yi), (xj, yj) = pts[i], pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            best = min(best, segment(xi, yi, xj, yj, 0)(x, y))
            j = i
        return -best if inside else best
    return d


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w


def paint(width, height, layers):
    """layers: (shape, (r, g, b)) back to front; the picture is clear where nothing is painted."""
    px = bytearray(width * height * 4)
    for y in range(height):
        for x in range(width):
            r = g = b = a = 0.0  # premultiplied
            for shape, colour in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(x + 0.5, y + 0.5)))
                if cover <= 0:
                    continue
                r = r * (1 - cover) + colour[0] * cover
                g = g * (1 - cover) + colour[1] * cover
                b = b * (1 - cover) + colour[2] * cover
                a = a * (1 - cover) + cover
            if a > 0:
                i = (y * width + x) * 4
                px[i:i + 4] = bytes((min(255, round(r / a)), min(255, round(g / a)), min(255, round(b / a)),
                                     round(a * 255)))
    return px


def write_png(path, width, height, px):
    raw = b"".join(b"\x00" + bytes(px[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1, ensure_ascii=False)
        f.write("\n")


FUR = (196, 196, 204)
FUR_DARK = (150, 150, 162)
PINK = (240, 160, 170)
INK = (50, 40, 60)
WHITE = (255, 255, 255)

# Each outfit: the dress, its trim, and what she wears on her head.
OUTFITS = {
    1: {"dress": (214, 72, 80), "trim": (255, 236, 200), "extra": "dots"},
    2: {"dress": (70, 120, 210), "trim": (255, 255, 255), "extra": "apron"},
    3: {"dress": (80, 160, 100), "trim": (250, 210, 90), "extra": "shawl"},
}


def grandma(outfit):
    w, h = 260, 340
    o = OUTFITS[outfit]
    layers = []
    # Tail behind her.
    layers.append((segment(200, 300, 238, 220, 11), FUR_DARK))
    # The dress, a bell from the shoulders to the floor.
    layers.append((polygon([(90, 175), (170, 175), (222, 322), (38, 322)]), o["dress"]))
    layers.append((segment(44, 318, 216, 318, 6), o["trim"]))
    if o["extra"] == "dots":
        for cx, cy in [(95, 230), (140, 215), (175, 250), (110, 280), (160, 292), (75, 300), (130, 255)]:
            layers.append((circle(cx, cy, 7), o["trim"]))
    elif o["extra"] == "apron":
        layers.append((polygon([(100, 205), (160, 205), (178, 305), (82, 305)]), o["trim"]))
        layers.append((segment(96, 205, 164, 205, 4), (230, 90, 120)))
        layers.append((ellipse(130, 255, 14, 10), (230, 90, 120)))
    else:
        layers.append((polygon([(70, 180), (190, 180), (170, 245), (130, 262), (90, 245)]), o["trim"]))
        for cx in (95, 130, 165):
            layers.append((segment(cx, 240, cx, 262, 2.5), o["trim"]))
    # Paws.
    layers.append((circle(70, 238, 15), FUR))
    layers.append((circle(190, 238, 15), FUR))
    # Ears, head and cheeks.
    layers.append((polygon([(72, 60), (84, 8), (118, 44)]), FUR))
    layers.append((polygon([(188, 60), (176, 8), (142, 44)]), FUR))
    layers.append((polygon([(82, 50), (88, 22), (108, 42)]), PINK))
    layers.append((polygon([(178, 50), (172, 22), (152, 42)]), PINK))
    layers.append((ellipse(130, 105, 72, 66), FUR))
    # Grey hair in a bun.
    layers.append((circle(130, 36, 20), (232, 232, 238)))
    layers.append((ellipse(130, 52, 44, 14), (232, 232, 238)))
    # Round glasses, eyes, nose and mouth, whiskers.
    layers.append((circle(104, 100, 10), INK))
    layers.append((circle(156, 100, 10), INK))
    layers.append((circle(101, 97, 3.5), WHITE))
    layers.append((circle(153, 97, 3.5), WHITE))
    layers.append((ring(104, 100, 19, 2.5), (120, 80, 40)))
    layers.append((ring(156, 100, 19, 2.5), (120, 80, 40)))
    layers.append((segment(123, 100, 137, 100, 2.5), (120, 80, 40)))
    layers.append((polygon([(122, 124), (138, 124), (130, 133)]), PINK))
    layers.append((segment(130, 133, 122, 142, 2), INK))
    layers.append((segment(130, 133, 138, 142, 2), INK))
    for dy in (-6, 4):
        layers.append((segment(92, 130 + dy, 58, 124 + dy * 2, 1.4), INK))
        layers.append((segment(168, 130 + dy, 202, 124 + dy * 2, 1.4), INK))
    layers.append((circle(92, 136, 9), (250, 190, 196)))
    layers.append((circle(168, 136, 9), (250, 190, 196)))
    if o["extra"] == "shawl":
        # A flower in her hair.
        for k in range(5):
            a = k * 2 * math.pi / 5
            layers.append((circle(160 + 9 * math.cos(a), 40 + 9 * math.sin(a), 6), (250, 140, 170)))
        layers.append((circle(160, 40, 5), (250, 210, 90)))
    return w, h, paint(w, h, layers)


def leaf():
    w, h = 160, 110
    green, dark = (96, 178, 84), (60, 130, 60)
    layers = [
        (segment(8, 60, 30, 56, 3), (120, 86, 50)),
        (lambda x, y: max(circle(80, 130, 100)(x, y), circle(80, -10, 100)(x, y)), green),
        (segment(28, 56, 146, 56, 2), dark),
    ]
    for t in (0.3, 0.5, 0.7):
        bx = 28 + 118 * t
        layers.append((segment(bx, 56, bx + 18, 36, 1.5), dark))
        layers.append((segment(bx, 56, bx + 18, 76, 1.5), dark))
    return w, h, paint(w, h, layers)


def main():
    sprites = os.path.join(ROOT, "Vavuv The Cat", "Sprites", "Page9")
    for outfit in OUTFITS:
        w, h, px = grandma(outfit)
        write_png(os.path.join(sprites, "Grandma%d.png" % outfit), w, h, px)
        write_json(os.path.join(sprites, "Grandma%d.png.meta.json" % outfit), {"pixelsPerUnit": 120, "pivot": [0.5, 0.5]})

    base = os.path.join(ROOT, "Dare And The Ant")
    w, h, px = leaf()
    write_png(os.path.join(base, "Sprites", "BigTreeLeaf.png"), w, h, px)
    write_json(os.path.join(base, "Sprites", "BigTreeLeaf.png.meta.json"), {"pixelsPerUnit": 160, "pivot": [0.5, 0.5]})
    # The leaf drifts down, swinging, and fades; the page removes it after five seconds.
    write_json(os.path.join(base, "Templates", "SubTemplates", "BigTreeLeafFall.anim.json"), {
        "name": "BigTreeLeafFall", "length": 4.5,
        "curves": [
            {"path": "", "type": "Transform", "property": "localPosition.y", "keys": [[0, 0], [4.5, -3.2]]},
            {"path": "", "type": "Transform", "property": "localPosition.x",
             "keys": [[0, 0], [1.1, 0.45], [2.2, -0.3], [3.3, 0.4], [4.5, 0]]},
            {"path": "", "type": "Transform", "property": "localEulerAngles.z",
             "keys": [[0, 0], [1.1, 25], [2.2, -20], [3.3, 18], [4.5, -5]]},
            {"path": "", "type": "SpriteRenderer", "property": "color.a", "keys": [[0, 1], [3.6, 1], [4.5, 0]]},
        ]})
    write_json(os.path.join(base, "Templates", "SubTemplates", "BigTreeLeaf.prefab.json"), {
        "format": "velmoro-prefab/1",
        "objects": [{
            "name": "BigTreeLeaf",
            "components": [
                {"type": "platform.SpriteRenderer",
                 "fields": {"sprite": {"asset": "res:Dare And The Ant/Sprites/BigTreeLeaf"}, "sortingOrder": 20}},
                {"type": "platform.Animation",
                 "fields": {"clip": {"asset": "res:Dare And The Ant/Templates/SubTemplates/BigTreeLeafFall"}}},
            ]}]})


if __name__ == "__main__":
    main()
