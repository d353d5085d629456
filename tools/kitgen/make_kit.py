#!/usr/bin/env python3
"""Writes the shared rounded templates of resources/Kit/ (see resources/Kit/README.md):
  Card        a white rounded panel on a soft shadow, with a coloured rim and a padded "Content" area;
  PillButton  a pill-shaped button with a "Label";
  IconButton  a round button with an "Icon";
  TopBar      a coloured bar across the top with a "Title" and round "BackButton" and "HomeButton".
Sizes are interface units of the 1080x1920 portrait layout; every button is at least 150 tall, a
comfortable target for small fingers. Only platform components are used, so any scene, dialog or
archive page can nest them. Child names are what other templates override: keep them. Change the
look here and run it again rather than editing the JSON by hand.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Kit")

# The kit's palette.
SKY = "#4FB3FFFF"
SUN = "#FFC93CFF"
CORAL = "#FF7A6BFF"
WHITE = "#FFFFFFFF"
INK = "#3D2C5EFF"
SHADOW = "#3D2C5E40"

PILL_RADIUS = 64    # texture pixels of the border of builtin:Pill, a disc
RIM_RADIUS = 48     # builtin:RoundedRim: corners of 48 texture pixels, an 8 pixel line
SHADOW_INSET = 24   # builtin:RoundedShadow: solid from 24 texture pixels in, fading out to its edge


def rect(anchor_min, anchor_max, pivot, size, position):
    return {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot, "sizeDelta": size,
            "anchoredPosition": position}


def centred(w, h, x=0, y=0):
    return rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [w, h], [x, y])


def stretched(inset=0, x=0, y=0):
    return rect([0, 0], [1, 1], [0.5, 0.5], [-2 * inset, -2 * inset], [x, y])


def sliced(color, sprite, multiplier, raycast=True):
    fields = {"color": color, "sprite": {"asset": sprite}, "type": "Sliced", "pixelsPerUnitMultiplier": multiplier}
    if not raycast:
        fields["raycastTarget"] = False
    return {"type": "platform.ui.Image", "fields": fields}


def rounded(color, radius, raycast=True):
    # A sliced Pill is a rounded rectangle of corners 64 / pixelsPerUnitMultiplier units.
    return sliced(color, "builtin:Pill", round(PILL_RADIUS / radius, 4), raycast)


def pill(color, raycast=True):
    # Corners far larger than any button: shrunk to half the shorter side, a pill at every size.
    return sliced(color, "builtin:Pill", 0.1, raycast)


def label(size, color, alignment="MiddleCenter"):
    return {"type": "platform.ui.Label", "fields": {"text": "", "fontSize": size, "color": color, "bold": True,
                                                    "alignment": alignment, "raycastTarget": False}}


def icon(size):
    # A white dot until a scene gives the icon its picture; the tint stays white so pictures keep
    # their own colours.
    return {"name": "Icon", "rect": centred(size, size),
            "components": [{"type": "platform.ui.Image",
                            "fields": {"color": WHITE, "sprite": {"asset": "builtin:Circle"}, "raycastTarget": False,
                                       "preserveAspect": True}}]}


def round_button(name, where, color, diameter):
    return {"name": name, "rect": where, "components": [pill(color), {"type": "platform.ui.Button"}],
            "children": [icon(round(diameter * 0.6))]}


def template(root):
    return {"format": "velmoro-prefab/1", "objects": [root]}


CARD_RADIUS = 48
CARD = template({
    "name": "Card", "rect": centred(880, 560),
    "children": [
        # Under the card and a little lower, so it seems to float.
        {"name": "Shadow", "rect": stretched(-SHADOW_INSET, 0, -12),
         "components": [sliced(SHADOW, "builtin:RoundedShadow", 1, raycast=False)]},
        # Takes the touches that land on the card, so nothing behind it reacts.
        {"name": "Background", "rect": stretched(), "components": [rounded(WHITE, CARD_RADIUS)]},
        {"name": "Rim", "rect": stretched(),
         "components": [sliced(SUN, "builtin:RoundedRim", RIM_RADIUS / CARD_RADIUS, raycast=False)]},
        {"name": "Content", "rect": stretched(40)},
    ]})

PILL_BUTTON = template({
    "name": "PillButton", "rect": centred(520, 160),
    "components": [pill(CORAL), {"type": "platform.ui.Button"}],
    "children": [{"name": "Label", "rect": stretched(24), "components": [label(64, WHITE)]}]})

ICON_BUTTON = template(round_button("IconButton", centred(160, 160), SKY, 160))

BAR_HEIGHT = 220
BAR_BUTTON = 150
TOP_BAR = template({
    "name": "TopBar", "rect": rect([0, 1], [1, 1], [0.5, 1], [0, BAR_HEIGHT], [0, 0]),
    "children": [
        # Reaches above the screen's top edge: only the lower corners show rounded.
        {"name": "Background", "rect": rect([0, 0], [1, 1], [0.5, 0.5], [0, 2 * CARD_RADIUS], [0, CARD_RADIUS]),
         "components": [rounded(SKY, CARD_RADIUS)]},
        {"name": "Title", "rect": rect([0, 0], [1, 1], [0.5, 0.5], [-2 * (BAR_BUTTON + 80), -40], [0, 0]),
         "components": [label(72, WHITE)]},
        round_button("BackButton", rect([0, 0.5], [0, 0.5], [0.5, 0.5], [BAR_BUTTON, BAR_BUTTON], [40 + BAR_BUTTON / 2, 0]),
                     SUN, BAR_BUTTON),
        round_button("HomeButton", rect([1, 0.5], [1, 0.5], [0.5, 0.5], [BAR_BUTTON, BAR_BUTTON], [-40 - BAR_BUTTON / 2, 0]),
                     SUN, BAR_BUTTON),
    ]})


def write(name, document):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name + ".prefab.json"), "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("Card", CARD)
    write("PillButton", PILL_BUTTON)
    write("IconButton", ICON_BUTTON)
    write("TopBar", TOP_BAR)
