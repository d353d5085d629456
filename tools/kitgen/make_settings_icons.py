#!/usr/bin/env python3
"""Draws the settings menu's white tile icons (resources/Settings/Icons): account, preferences,
about, how to use, contact and questions, 128 x 128 RGBA, with the home icons' shapes and writer.

Pure Python (zlib for the PNG), so it runs anywhere; run it again after changing a shape.
"""
import math
import os

from make_home_icons import disc, line, png, polygon, ring, rounded_box

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Settings", "Icons")


def account(x, y):
    # A child's head and shoulders.
    shoulders = max(disc(x, y, 64, 118, 44), y - 110)
    return min(disc(x, y, 64, 44, 24), shoulders)


def preferences(x, y):
    # Three sliders, each knob at another place.
    bars = min(line(x, y, 22, cy, 106, cy, 8) for cy in (34, 64, 94))
    knobs = min(disc(x, y, kx, ky, 13) for kx, ky in ((44, 34), (84, 64), (56, 94)))
    return min(bars, knobs)


def about(x, y):
    # An "i" in a ring, drawn as a dot and a stem.
    return min(ring(x, y, 64, 64, 50, 10), disc(x, y, 64, 38, 8), line(x, y, 64, 58, 64, 92, 14))


def how_to(x, y):
    # An open book.
    left = polygon(x, y, [(62, 34), (18, 26), (18, 96), (62, 104)])
    right = polygon(x, y, [(66, 34), (110, 26), (110, 96), (66, 104)])
    lines = min(line(x, y, lx1, ly, lx2, ly + 4 * s, 4) for lx1, lx2, s in ((28, 52, 1), (76, 100, -1))
                for ly in (48, 62, 76))
    return max(min(left, right), -lines)


def contact(x, y):
    # An envelope: its body, with the flap's fold cut out.
    body = rounded_box(x, y, 64, 66, 46, 32, 8)
    fold = min(line(x, y, 22, 40, 64, 72, 7), line(x, y, 106, 40, 64, 72, 7))
    return max(body, -fold)


def questions(x, y):
    # A speech bubble with three dots.
    bubble = min(rounded_box(x, y, 64, 56, 48, 36, 18), polygon(x, y, [(34, 84), (58, 84), (30, 112)]))
    dots = min(disc(x, y, cx, 56, 8) for cx in (40, 64, 88))
    return max(bubble, -dots)


ICONS = {"Account": account, "Preferences": preferences, "About": about, "HowTo": how_to,
         "Contact": contact, "Questions": questions}


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, shape in ICONS.items():
        png(os.path.join(ROOT, name + ".png"), shape)


if __name__ == "__main__":
    main()
