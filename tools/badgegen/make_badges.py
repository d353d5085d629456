#!/usr/bin/env python3
"""Draws the badge pictures and synthesises the badge jingles of the app's badge table.

For every row of resources/AchievementsList.json it writes
  resources/<Icon>.png       the earned picture: a medal in the colour of the badge's kind with the
                             kind's emblem; its outline grows with the badge's rank in its kind
                             (round, then a rosette, then a star burst) and carries one small star
                             per rank;
  resources/<IconGrey>.png   the locked picture: the same medal washed out to grey, with a padlock;
  resources/<MessageAudio>.wav  a short jingle: the kind's motif, raised and lengthened by rank.

Everything is drawn and synthesised here with the standard library only (PNG through zlib, WAV
through the wave module), so the app ships pictures and sounds of its own. Run it again after
changing the table or a recipe; it rewrites every file. Usage: make_badges.py [resources folder]
"""
import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
SIZE = 256          # pixels, square
RATE = 11025        # jingle sample rate; the engine resamples to the device
CX, CY = 128.0, 106.0   # medal centre

# ---------------------------------------------------------------------------------------------
# Shapes as signed distances in pixels (negative inside), so edges get smooth coverage.


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width


def rounded_box(cx, cy, hw, hh, r=0.0, angle=0.0):
    ca, sa = math.cos(angle), math.sin(angle)

    def d(x, y):
        px, py = x - cx, y - cy
        px, py = abs(ca * px + sa * py), abs(-sa * px + ca * py)
        qx, qy = px - (hw - r), py - (hh - r)
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def ellipse(cx, cy, a, b, angle=0.0):
    ca, sa = math.cos(angle), math.sin(angle)
    m = min(a, b)

    def d(x, y):
        px, py = x - cx, y - cy
        u, v = ca * px + sa * py, -sa * px + ca * py
        return (math.hypot(u / a, v / b) - 1.0) * m
    return d


def segment(ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    ee = ex * ex + ey * ey

    def d(x, y):
        wx, wy = x - ax, y - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / ee))
        return math.hypot(wx - ex * t, wy - ey * t) - r
    return d


def polygon(points):
    pts = list(points)

    def d(x, y):
        best = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
        sign = 1.0
        j = len(pts) - 1
        for i in range(len(pts)):
            vix, viy = pts[i]
            vjx, vjy = pts[j]
            ex, ey = vjx - vix, vjy - viy
            wx, wy = x - vix, y - viy
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            bx, by = wx - ex * t, wy - ey * t
            best = min(best, bx * bx + by * by)
            c1, c2, c3 = y >= viy, y < vjy, ex * wy > ey * wx
            if (c1 and c2 and c3) or not (c1 or c2 or c3):
                sign = -sign
            j = i
        return sign * math.sqrt(best)
    return d


def star_points(cx, cy, outer, inner, points, turn=-math.pi / 2):
    out = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = turn + k * math.pi / points
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, *holes):
    return lambda x, y: max(shape(x, y), *(-h(x, y) for h in holes))


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def grow(shape, by):
    return lambda x, y: shape(x, y) - by


def moved(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


# ---------------------------------------------------------------------------------------------
# A straight-alpha RGBA picture that shapes are painted on, one over the other.


class Picture:
    def __init__(self, size):
        self.size = size
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def fill(self, shape, color, box=(0, 0, SIZE, SIZE)):
        r, g, b, a = color
        x0, y0, x1, y1 = (max(0, int(box[0])), max(0, int(box[1])), min(self.size, int(box[2]) + 1),
                          min(self.size, int(box[3]) + 1))
        for y in range(y0, y1):
            row = y * self.size
            for x in range(x0, x1):
                cover = 0.5 - shape(x + 0.5, y + 0.5)
                if cover <= 0:
                    continue
                sa = a * min(1.0, cover)
                p = self.px[row + x]
                da = p[3] * (1 - sa)
                oa = sa + da
                p[0] = (r * sa + p[0] * da) / oa
                p[1] = (g * sa + p[1] * da) / oa
                p[2] = (b * sa + p[2] * da) / oa
                p[3] = oa

    def map(self, fn):
        for p in self.px:
            if p[3] > 0:
                p[0], p[1], p[2] = fn(p[0], p[1], p[2])

    def png(self):
        raw = bytearray()
        n = self.size
        prev = bytes(n * 4)
        for y in range(n):
            row = bytes(max(0, min(255, int(round(c * 255)))) for p in self.px[y * n:(y + 1) * n] for c in p)
            # Each row takes the filter that leaves the smallest residues: flat colour compresses best.
            best = None
            for kind in (0, 1, 2):
                f = bytearray(len(row))
                for i, v in enumerate(row):
                    left = row[i - 4] if i >= 4 else 0
                    up = prev[i]
                    f[i] = (v - (0, left, up)[kind]) & 0xFF
                cost = sum(v if v < 128 else 256 - v for v in f)
                if best is None or cost < best[0]:
                    best = (cost, kind, f)
            raw.append(best[1])
            raw += best[2]
            prev = row

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


def shade(color, k):
    return (color[0] * k, color[1] * k, color[2] * k, color[3])


WHITE = (1.0, 1.0, 1.0, 1.0)
SHADOW = (0.1, 0.05, 0.2, 0.28)

# The kind's colour and its emblem, drawn around the medal's centre.
KIND_COLOR = {
    "StartApp": hex_color("#FF9F1C"),
    "Search": hex_color("#20B8A8"),
    "ReadStory": hex_color("#8E5CF7"),
    "WatchSong": hex_color("#FF5D8F"),
    "PlayActivity": hex_color("#5DBB3A"),
    "ReadAfterTheSeaStory": hex_color("#1E88E5"),
}
# Metal of the rim by rank: bronze, silver, gold.
RANK_RIM = [hex_color("#D9893D"), hex_color("#C9D3DD"), hex_color("#FFD23F")]


def emblem(kind):
    x, y = CX, CY
    if kind == "StartApp":   # a house with its door open
        house = polygon([(x, y - 42), (x + 46, y - 2), (x + 34, y - 2), (x + 34, y + 38), (x - 34, y + 38),
                         (x - 34, y - 2), (x - 46, y - 2)])
        return subtract(house, rounded_box(x, y + 22, 10, 17, 4))
    if kind == "Search":     # a magnifying glass
        return union(ring(x - 8, y - 8, 24, 7), segment(x + 11, y + 11, x + 34, y + 34, 9))
    if kind == "ReadStory":  # an open book with lines on its pages
        left = polygon([(x - 46, y - 26), (x - 3, y - 16), (x - 3, y + 38), (x - 46, y + 28)])
        right = polygon([(x + 46, y - 26), (x + 3, y - 16), (x + 3, y + 38), (x + 46, y + 28)])
        lines = [segment(x + s * 38, y - 12 + k * 13, x + s * 11, y - 5 + k * 13, 2.2) for s in (-1, 1) for k in range(3)]
        return subtract(union(left, right), *lines)
    if kind == "WatchSong":  # two beamed notes
        return union(ellipse(x - 22, y + 28, 15, 11, -0.35), ellipse(x + 24, y + 20, 15, 11, -0.35),
                     segment(x - 9, y - 24, x - 9, y + 26, 3.8), segment(x + 37, y - 33, x + 37, y + 18, 3.8),
                     polygon([(x - 12.8, y - 26), (x + 40.8, y - 40), (x + 40.8, y - 26), (x - 12.8, y - 12)]))
    if kind == "PlayActivity":  # a jigsaw piece
        piece = union(rounded_box(x, y + 4, 32, 32, 5), circle(x, y - 30, 13), circle(x + 34, y + 4, 13))
        return subtract(piece, circle(x - 33, y + 4, 12))
    if kind == "ReadAfterTheSeaStory":  # a fish with bubbles
        fish = union(ellipse(x - 10, y + 6, 36, 24), polygon([(x + 18, y + 6), (x + 46, y - 18), (x + 46, y + 30)]))
        return union(subtract(fish, circle(x - 28, y, 5.5)), ring(x + 24, y - 28, 6, 2.5), ring(x + 33, y - 41, 4, 2))
    raise ValueError("no emblem for the kind " + kind)


def medal_outline(rank):
    if rank == 0:
        return circle(CX, CY, 90)
    if rank == 1:
        bumps = [circle(CX + 80 * math.cos(k * math.pi / 6), CY + 80 * math.sin(k * math.pi / 6), 17) for k in range(12)]
        return union(circle(CX, CY, 82), *bumps)
    return grow(polygon(star_points(CX, CY, 96, 80, 14)), 3)


def draw_medal(kind, rank):
    pic = Picture(SIZE)
    color = KIND_COLOR[kind]
    ribbon = shade(color, 0.72)
    left = polygon([(92, 150), (130, 160), (110, 250), (93, 232), (70, 242)])
    right = polygon([(256 - px, py) for px, py in [(92, 150), (130, 160), (110, 250), (93, 232), (70, 242)]][::-1])
    pic.fill(left, ribbon, (60, 140, 140, 256))
    pic.fill(right, ribbon, (116, 140, 196, 256))
    outline = medal_outline(rank)
    box = (CX - 104, CY - 104, CX + 104, CY + 104)
    pic.fill(moved(outline, 0, 5), SHADOW, box)
    rim = RANK_RIM[min(rank, len(RANK_RIM) - 1)]
    pic.fill(outline, rim, box)
    pic.fill(intersect(outline, circle(CX - 30, CY - 34, 70)), (1, 1, 1, 0.25), box)
    disc = circle(CX, CY, 70)
    inner = (CX - 72, CY - 72, CX + 72, CY + 72)
    pic.fill(disc, color, inner)
    pic.fill(intersect(disc, circle(CX - 26, CY - 30, 52)), (1, 1, 1, 0.18), inner)
    pic.fill(ring(CX, CY, 63, 1.3), (1, 1, 1, 0.7), inner)
    mark = emblem(kind)
    pic.fill(moved(mark, 3, 4), SHADOW, inner)
    pic.fill(mark, WHITE, inner)
    # One small star per rank, on the rim under the disc.
    for k in range(rank + 1):
        sx = CX + (k - rank / 2) * 24
        star = polygon(star_points(sx, CY + 80, 10, 4.2, 5))
        pic.fill(grow(star, 2.2), shade(rim, 0.6), (sx - 14, CY + 66, sx + 14, CY + 94))
        pic.fill(star, WHITE, (sx - 14, CY + 66, sx + 14, CY + 94))
    return pic


def lock(pic):
    bx, by = 190.0, 188.0
    shackle = intersect(ring(bx, by - 16, 15, 5), lambda x, y: y - (by - 10))
    body = rounded_box(bx, by + 6, 25, 20, 6)
    box = (bx - 40, by - 46, bx + 40, by + 40)
    whole = union(shackle, body)
    pic.fill(grow(whole, 5), WHITE, box)
    pic.fill(whole, hex_color("#5A6270"), box)
    pic.fill(union(circle(bx, by + 2, 5), segment(bx, by + 2, bx, by + 14, 2.6)), hex_color("#D5DAE0"), box)


def washed_grey(r, g, b):
    lum = 0.3 * r + 0.59 * g + 0.11 * b
    v = 0.56 + (lum - 0.5) * 0.5
    return v, v, v + 0.02


# ---------------------------------------------------------------------------------------------
# Jingles.

def note_freq(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def voice(freq, seconds, shape, volume):
    n = int(RATE * seconds)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        phase += 2 * math.pi * freq / RATE
        if shape == "bell":        # struck: quick attack, long decay, a few partials
            s = math.sin(phase) + 0.35 * math.sin(2 * phase) + 0.12 * math.sin(3.01 * phase)
            env = min(1.0, i / (0.004 * RATE)) * math.exp(-3.2 * i / RATE)
        elif shape == "pluck":     # short and bouncy
            s = math.tanh(2.5 * math.sin(phase))
            env = min(1.0, i / (0.003 * RATE)) * math.exp(-9.0 * i / RATE)
        else:                       # soft triangle, held
            s = 2 / math.pi * math.asin(math.sin(phase))
            env = min(1.0, i / (0.01 * RATE), (n - i) / (0.06 * RATE))
        # Every note fades out over its last moments, so one cut short by its length never clicks.
        env *= min(1.0, (n - i) / (0.03 * RATE))
        out[i] = s * env * volume
    return out


def place(track, sound, at_seconds):
    start = int(at_seconds * RATE)
    if len(track) < start + len(sound):
        track.extend([0.0] * (start + len(sound) - len(track)))
    for i, s in enumerate(sound):
        track[start + i] += s


# The kind's motif: (semitones from C5, beats) and its voice. A rank transposes it up two
# semitones and adds a closing chord; the top rank adds a sparkle run.
KIND_MOTIF = {
    "StartApp": ([(0, 1), (4, 1), (7, 1), (12, 2)], "triangle"),
    "Search": ([(0, 1), (7, 1), (4, 1), (12, 2)], "bell"),
    "ReadStory": ([(2, 1), (6, 1), (9, 1), (14, 2)], "bell"),
    "WatchSong": ([(7, 1), (9, 1), (11, 1), (14, 1), (19, 2)], "triangle"),
    "PlayActivity": ([(0, 0.5), (7, 0.5), (0, 0.5), (4, 0.5), (7, 1), (12, 2)], "pluck"),
    "ReadAfterTheSeaStory": ([(-5, 1), (0, 1), (4, 1), (2, 1), (7, 2)], "bell"),
}
C5 = 3  # semitones from A4


def jingle(kind, rank):
    motif, shape = KIND_MOTIF[kind]
    beat = 0.13
    lift = 2 * rank
    track = []
    t = 0.0
    for step, beats in motif:
        place(track, voice(note_freq(C5 + step + lift), max(0.25, beat * beats * 2.5), shape, 0.42), t)
        t += beat * beats
    last = motif[-1][0] + lift
    if rank >= 1:
        for k, interval in enumerate((0, 4, 7, 12)):
            place(track, voice(note_freq(C5 + last - 12 + interval), 0.55, "bell", 0.16), t + 0.02 * k)
        t += 0.2
    if rank >= 2:
        for k in range(5):
            place(track, voice(note_freq(C5 + last + 12 + 2 * k), 0.16, "bell", 0.1), t + 0.05 * k)
    peak = max(abs(s) for s in track) or 1.0
    tail = int(0.05 * RATE)
    for i in range(tail):   # fade the end so no click is heard
        track[-1 - i] *= i / tail
    return [s * 0.8 / peak for s in track]


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "soundgen"))
import make_sounds  # noqa: E402  (the WAV writer both generators share)


def write_wav(path, samples):
    make_sounds.write_wav(path, samples, RATE)


def write_png(path, pic):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(pic.png())


def safe_path(root, resource_path, extension):
    # Table paths are relative resource names; refuse anything that would leave the folder.
    full = os.path.realpath(os.path.join(root, resource_path + extension))
    if not full.startswith(os.path.realpath(root) + os.sep):
        raise ValueError("a badge path leaves the resources folder: " + resource_path)
    return full


def main(argv):
    root = argv[1] if len(argv) > 1 else ROOT
    with open(os.path.join(root, "AchievementsList.json"), encoding="utf-8") as f:
        rows = json.load(f)["Achievements"]
    ranks = {}
    for row in rows:
        kind = row["AchievementType"]
        rank = ranks.get(kind, 0)
        ranks[kind] = rank + 1
        medal = draw_medal(kind, rank)
        write_png(safe_path(root, row["Icon"], ".png"), medal)
        medal.map(washed_grey)
        lock(medal)
        write_png(safe_path(root, row["IconGrey"], ".png"), medal)
        write_wav(safe_path(root, row["MessageAudio"], ".wav"), jingle(kind, rank))
        print("made", row["EnName"])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
