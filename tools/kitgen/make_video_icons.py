#!/usr/bin/env python3
"""Draws the streamed-video player's full-screen icons, white on clear, 128 x 128:
resources/VideoStream/Icons/FullScreen.png (four corners pointing out) and ExitFullScreen.png
(four corners pointing in). Standard library only; the same bytes on every run."""
import os
import struct
import zlib

SIZE, SCALE = 128, 4  # drawn at four times the size, then averaged: smooth edges
STROKE, ARM, IN = 16, 30, 30


def corner_strokes(inward):
    # Each corner: an L of two rounded strokes meeting at the corner point.
    lo, hi = 18, SIZE - 18
    shapes = []
    for cx, sx in ((lo, 1), (hi, -1)):
        for cy, sy in ((lo, 1), (hi, -1)):
            if inward:
                # The elbow sits inside, the arms run back towards the edges.
                ex, ey = cx + sx * IN, cy + sy * IN
                shapes.append(((ex, ey), (ex - sx * IN, ey)))
                shapes.append(((ex, ey), (ex, ey - sy * IN)))
            else:
                shapes.append(((cx, cy), (cx + sx * ARM, cy)))
                shapes.append(((cx, cy), (cx, cy + sy * ARM)))
    return shapes


def covered(px, py, strokes):
    r = STROKE / 2
    for (ax, ay), (bx, by) in strokes:
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)))
        qx, qy = ax + t * dx - px, ay + t * dy - py
        if qx * qx + qy * qy <= r * r:
            return True
    return False


def png(path, strokes):
    rows = []
    for y in range(SIZE):
        row = bytearray([0])
        for x in range(SIZE):
            hits = sum(
                covered(x + (i + 0.5) / SCALE, y + (j + 0.5) / SCALE, strokes) for i in range(SCALE) for j in range(SCALE)
            )
            row += bytes([255, 255, 255, round(255 * hits / (SCALE * SCALE))])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "resources", "VideoStream", "Icons")
    png(os.path.join(out, "FullScreen.png"), corner_strokes(False))
    png(os.path.join(out, "ExitFullScreen.png"), corner_strokes(True))
