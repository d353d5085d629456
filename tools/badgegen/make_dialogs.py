#!/usr/bin/env python3
"""Writes the two badge dialog templates:
  resources/BadgeSplashDialog.prefab.json  an earned badge: heading, glowing picture, name, a large
                                           close button, and the source of the message sound;
  resources/BadgeGray.prefab.json          a locked badge: name in quotes, grey picture, the
                                           locked message, a large close button.
They follow the look of the app's other dialogs (a dimmed screen, a rounded cream panel with a
coloured rim, big rounded buttons) on the 1080x1920 portrait layout. Change the layout here and run
it again rather than editing the JSON by hand.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")


def rect(anchor_min, anchor_max, pivot, size, position):
    return {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot, "sizeDelta": size,
            "anchoredPosition": position}


FULL = rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def centred(w, h, x, y):
    return rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [w, h], [x, y])


def image(color="#FFFFFFFF", sprite=None, raycast=True, aspect=False):
    fields = {"color": color}
    if sprite:
        fields["sprite"] = {"asset": sprite}
    if not raycast:
        fields["raycastTarget"] = False
    if aspect:
        fields["preserveAspect"] = True
    return {"type": "platform.ui.Image", "fields": fields}


PILL_RADIUS = 64  # texture pixels of the border of builtin:Pill, a disc


def sliced(color, radius, w, h, raycast=True):
    # A sliced Pill has corners of 64 / pixelsPerUnitMultiplier units; from half the shorter side
    # up it is a pill, which a small multiplier keeps at any size.
    multiplier = 0.25 if 2 * radius >= min(w, h) else round(PILL_RADIUS / radius, 4)
    fields = {"color": color, "sprite": {"asset": "builtin:Pill"}, "type": "Sliced",
              "pixelsPerUnitMultiplier": multiplier}
    if not raycast:
        fields["raycastTarget"] = False
    return {"type": "platform.ui.Image", "fields": fields}


def rounded(w, h, radius, outline, fill, rim):
    """The element's own image in the rim's colour, and its first child "Fill", the face inset by the rim."""
    face = {"name": "Fill", "rect": rect([0, 0], [1, 1], [0.5, 0.5], [-2 * outline, -2 * outline], [0, 0]),
            "components": [sliced(fill, radius - outline, w - 2 * outline, h - 2 * outline, raycast=False)]}
    return sliced(rim, radius, w, h), face


def label(size, color, bold, text=""):
    return {"type": "platform.ui.Label", "fields": {"text": text, "fontSize": size, "color": color, "bold": bold,
                                                    "alignment": "MiddleCenter", "raycastTarget": False}}


def text_object(name, where, size, color, bold):
    # Written at run time through ArabicText, which shapes the Arabic.
    return {"name": name, "rect": where, "components": [label(size, color, bold), {"type": "ArabicText"}]}


def close_button():
    rim, face = rounded(400, 160, 80, 10, "#5CC96BFF", "#3E9E4EFF")
    # Pressed, the face darkens.
    button = {"type": "platform.ui.Button", "fields": {"targetGraphic": {"ref": "Panel/CloseButton/Fill:Image"}}}
    return {"name": "CloseButton", "rect": rect([0.5, 0], [0.5, 0], [0.5, 0.5], [400, 160], [0, 130]),
            "components": [rim, button],
            "children": [face, {"name": "Label", "rect": FULL, "components": [label(80, "#FFFFFFFF", True, "✓")]}]}


def dialog(name, view, panel, extra=()):
    # Above the app's message dialogs (sorting 100), below the busy overlay.
    return {"format": "velmoro-prefab/1", "objects": [{
        "name": name, "rect": FULL,
        "components": [{"type": "platform.ui.Canvas", "fields": {"sortingOrder": 110}},
                       {"type": "platform.ui.CanvasScaler",
                        "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                                   "matchWidthOrHeight": 0.5}},
                       view, *extra],
        "children": [{"name": "Backdrop", "rect": FULL, "components": [image("#1E2B4DB3")]}, panel]}]}


PANEL = rounded(880, 1180, 72, 12, "#FFF9EEFF", "#FFB347FF")
GRAY_PANEL = rounded(880, 1180, 72, 12, "#F4F7FBFF", "#9FB3C8FF")

SPLASH = dialog(
    "BadgeSplashDialog",
    {"type": "BadgeSplashView", "fields": {
        "BadgeIcon": {"ref": "Panel/Badge/Icon:Image"},
        "CloseButton": {"ref": "Panel/CloseButton:Button"},
        "AchievementNameText": {"ref": "Panel/Name:ArabicText"},
        "AchievementMessageAudio": {"ref": ".:AudioSource"},
        "TitleText": {"ref": "Panel/Title:ArabicText"},
        "Title": "أحسنت!"}},
    {"name": "Panel", "rect": centred(880, 1180, 0, 0),
     "components": [PANEL[0]],
     "children": [
         PANEL[1],
         text_object("Title", rect([0, 1], [1, 1], [0.5, 1], [-120, 150], [0, -60]), 92, "#FF7A45FF", True),
         {"name": "Badge", "rect": centred(520, 520, 0, 100), "components": [], "children": [
             {"name": "Glow", "rect": FULL, "components": [image("#FFE27A99", "builtin:Circle", False)]},
             {"name": "Icon", "rect": centred(420, 420, 0, 0), "components": [image(raycast=False, aspect=True)]}]},
         text_object("Name", centred(780, 140, 0, -240), 76, "#3D2C5EFF", True),
         close_button()]},
    [{"type": "platform.AudioSource", "fields": {"playOnAwake": False, "volume": 1}}])

LOCKED = dialog(
    "BadgeGray",
    {"type": "BadgeGraySplashView", "fields": {
        "BadgeIcon": {"ref": "Panel/Icon:Image"},
        "CloseButton": {"ref": "Panel/CloseButton:Button"},
        "AchievementNameText": {"ref": "Panel/Name:ArabicText"},
        "AchievementMessageText": {"ref": "Panel/Message:ArabicText"},
        "LockedMessage": "لم تربح هذه الشارة بعد"}},
    {"name": "Panel", "rect": centred(880, 1180, 0, 0),
     "components": [GRAY_PANEL[0]],
     "children": [
         GRAY_PANEL[1],
         text_object("Name", rect([0, 1], [1, 1], [0.5, 1], [-120, 150], [0, -60]), 80, "#3D2C5EFF", True),
         {"name": "Icon", "rect": centred(440, 440, 0, 90), "components": [image(raycast=False, aspect=True)]},
         text_object("Message", centred(780, 140, 0, -240), 60, "#5A6270FF", False),
         close_button()]})


def write(name, document):
    with open(os.path.join(ROOT, name + ".prefab.json"), "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("BadgeSplashDialog", SPLASH)
    write("BadgeGray", LOCKED)
