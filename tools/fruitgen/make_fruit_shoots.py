#!/usr/bin/env python3
"""Writes the fruits story's built-in shoot objects: resources/Shoot_0 .. Shoot_11.prefab.json and
what they show and play (resources/FruitsStory): a smiling sun, soft clouds and a butterfly over the
orchard that the story's page paints, and a short opening tune per shoot with a sparkle.

Shoot N is the sky of the orchard at one moment of a sunny day: the sun climbs from the left hill
over the top and sets towards the right one, the clouds drift with it, and every shoot's tune
starts a step higher. Shapes are signed distances with a one-pixel soft edge and sounds are sine
tones with envelopes, written with the standard library only (zlib for the PNG, wave for the WAV).
Run it again after changing a shape or a tune; it writes the same bytes every time.
"""
import json
import math
import os
import struct
import wave
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
ART = os.path.join(ROOT, "FruitsStory")
SHOOTS = 12
RATE = 22050


# ---- pictures ----

def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    def d(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1) * min(rx, ry)
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def arc_smile(cx, cy, r, w):
    # The lower half of a ring: a smile.
    def d(x, y):
        if y < cy:
            return min(math.hypot(x - (cx - r), y - cy), math.hypot(x - (cx + r), y - cy)) - w / 2
        return abs(math.hypot(x - cx, y - cy) - r) - w / 2
    return d


def cover(d):
    return max(0.0, min(1.0, 0.5 - d))


def paint(size, layers):
    """layers: (shape, (r, g, b, a)) from back to front; returns RGBA rows."""
    w, h = size
    rows = []
    for py in range(h):
        row = bytearray(w * 4)
        y = py + 0.5
        for px in range(w):
            x = px + 0.5
            r = g = b = a = 0.0
            for shape, colour in layers:
                c = cover(shape(x, y)) * colour[3]
                if c <= 0:
                    continue
                # "over" blending on premultiplied colour
                r = colour[0] * c + r * (1 - c)
                g = colour[1] * c + g * (1 - c)
                b = colour[2] * c + b * (1 - c)
                a = c + a * (1 - c)
            if a > 0:
                row[px * 4:px * 4 + 4] = bytes((int(r / a + 0.5), int(g / a + 0.5), int(b / a + 0.5), int(a * 255 + 0.5)))
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    w, h = size

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def sprite(name, size, layers, pixels_per_unit):
    write_png(os.path.join(ART, name + ".png"), size, paint(size, layers))
    with open(os.path.join(ART, name + ".png.meta.json"), "w") as f:
        json.dump({"pixelsPerUnit": pixels_per_unit, "pivot": [0.5, 0.5]}, f, indent=1)
        f.write("\n")


def sun():
    c = 110
    rays = []
    for i in range(12):
        a = i * math.pi / 6
        rays.append(ellipse(c + math.cos(a) * 86, c + math.sin(a) * 86, 13, 13))
    face = (90, 60, 30, 1)
    return [(union(*rays), (255, 176, 40, 1)),
            (disc(c, c, 70), (255, 206, 60, 1)),
            (disc(c, c, 58), (255, 222, 92, 1)),
            (ellipse(c - 22, c - 12, 7, 10), face),
            (ellipse(c + 22, c - 12, 7, 10), face),
            (arc_smile(c, c + 6, 26, 7), face),
            (ellipse(c - 40, c + 16, 11, 7), (255, 150, 120, 0.7)),
            (ellipse(c + 40, c + 16, 11, 7), (255, 150, 120, 0.7))]


def cloud():
    puff = union(ellipse(70, 78, 52, 40), ellipse(130, 58, 62, 50), ellipse(196, 80, 50, 38),
                 ellipse(130, 96, 110, 26))
    shade = union(ellipse(130, 104, 104, 16))
    return [(puff, (255, 255, 255, 1)), (shade, (222, 236, 248, 0.8))]


def butterfly():
    wings = union(ellipse(48, 46, 36, 30), ellipse(112, 46, 36, 30))
    lower = union(ellipse(56, 92, 24, 22), ellipse(104, 92, 24, 22))
    spots = union(disc(44, 44, 10), disc(116, 44, 10))
    body = ellipse(80, 70, 8, 40)
    feelers = union(lambda x, y: abs(x - (80 - (30 - y) * 0.5)) - 2 if 6 < y < 32 else 99,
                    lambda x, y: abs(x - (80 + (30 - y) * 0.5)) - 2 if 6 < y < 32 else 99)
    return [(wings, (240, 110, 160, 1)), (lower, (250, 160, 70, 1)), (spots, (255, 240, 140, 1)),
            (body, (80, 50, 70, 1)), (feelers, (80, 50, 70, 1))]


# ---- sounds ----

def note(freq, seconds, volume):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, i / (0.01 * RATE)) * math.exp(-3.0 * t / seconds)
        out.append(volume * env * (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)))
    return out


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def tune(shoot):
    # A major arpeggio up and its top note again, a step higher for every shoot.
    scale = [0, 2, 4, 5, 7, 9, 11]
    root = 392.0 * 2 ** (scale[shoot % 7] / 12 + shoot // 7)
    out = []
    for step in (0, 4, 7, 12, 7, 12):
        out += note(root * 2 ** (step / 12), 0.16, 0.28)
    return out + note(root * 2, 0.5, 0.25)


def sparkle():
    out = []
    for i, f in enumerate((1568, 2093, 2637, 3136)):
        out += note(f, 0.07 + 0.01 * i, 0.18)
    return out


# ---- the shoots ----

def asset(name):
    return {"asset": "res:FruitsStory/" + name}


def shoot(n):
    # The sun's path over the day, in the sky between the orchard's two trees: up from the left,
    # over the top, down to the right.
    t = n / (SHOOTS - 1)
    sun_x = -1.0 + 2.0 * t
    sun_y = 2.2 + 0.6 * math.sin(math.pi * t)
    renderer = lambda picture, order: {"type": "platform.SpriteRenderer",
                                       "fields": {"sprite": asset(picture), "sortingOrder": order}}
    children = [
        {"name": "Sun", "transform": {"position": [round(sun_x, 3), round(sun_y, 3), 0], "scale": [0.6, 0.6, 1]},
         "components": [renderer("Sun", 3)]},
        {"name": "Cloud", "transform": {"position": [round(-1.9 + 0.35 * n, 3), 4.2, 0],
                                        "scale": [0.9, 0.9, 1]},
         "components": [renderer("Cloud", 2)]},
        {"name": "CloudSmall", "transform": {"position": [round(2.4 - 0.3 * n, 3), 2.7, 0],
                                             "scale": [0.6, 0.6, 1]},
         "components": [renderer("Cloud", 2)]},
        {"name": "Butterfly", "transform": {"position": [round(1.6 - 0.28 * n, 3), round(0.4 + 0.12 * (n % 3), 3), 0],
                                            "scale": [0.7, 0.7, 1]},
         "components": [renderer("Butterfly", 12)]},
    ]
    return {"format": "velmoro-prefab/1",
            "objects": [{"name": "Shoot_%d" % n,
                         "components": [{"type": "Legacy.FruitsStory.Fruits",
                                         "fields": {"shootData": {"sfx": asset("Sparkle"),
                                                                  "Dialects": [asset("Tune_%d" % n)]}}}],
                         "children": children}]}


def main():
    os.makedirs(ART, exist_ok=True)
    sprite("Sun", (220, 220), sun(), 100)
    sprite("Cloud", (260, 140), cloud(), 100)
    sprite("Butterfly", (160, 130), butterfly(), 100)
    write_wav(os.path.join(ART, "Sparkle.wav"), sparkle())
    for n in range(SHOOTS):
        write_wav(os.path.join(ART, "Tune_%d.wav" % n), tune(n))
        with open(os.path.join(ROOT, "Shoot_%d.prefab.json" % n), "w") as f:
            json.dump(shoot(n), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
