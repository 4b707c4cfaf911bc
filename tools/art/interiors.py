"""The five building interiors: a room with walls, floor, a counter and props, open towards the exit.

Origin at the centre of the floor (top of the floor at y = 0); the exit is a 2-wide gap in the low front
wall at (0, 0, depth/2), facing +z; the back and side walls are 3 high.
blender -b --factory-startup -P tools/art/interiors.py -- [--out DIR] [--preview DIR] [--only NAME]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "common"))

import art  # noqa: E402
from art import box, cylinder, ellipsoid, join, lathe, material, text  # noqa: E402

W, D, H = 10.0, 8.0, 3.0
FRONT_H = 0.6


def room(wall, floor_a, floor_b, trim="white"):
    """Checker floor, three full walls with a skirting, and a low front wall either side of the exit."""
    parts = []
    n, m = 5, 4
    for i in range(n):
        for j in range(m):
            parts.append(box((W / n, 0.1, D / m), (-W / 2 + W / n * (i + 0.5), -0.05, -D / 2 + D / m * (j + 0.5)),
                             floor_a if (i + j) % 2 == 0 else floor_b))
    parts.append(box((W + 0.4, H, 0.2), (0, H / 2, -D / 2 - 0.1), wall))
    for sx in (-1, 1):
        parts.append(box((0.2, H, D + 0.2), (sx * (W / 2 + 0.1), H / 2, 0), art.shade(wall, 0.93)))
        parts.append(box((W / 2 - 1.0 + 0.2, FRONT_H, 0.2), (sx * (W / 4 + 0.5 + 0.1), FRONT_H / 2, D / 2 + 0.1),
                         art.shade(wall, 0.93)))
        parts.append(box((W / 2 - 1.0 + 0.3, 0.08, 0.3), (sx * (W / 4 + 0.5 + 0.1), FRONT_H + 0.04, D / 2 + 0.1),
                         trim))
        parts.append(box((0.12, 0.15, D), (sx * (W / 2 - 0.06), 0.075, 0), trim))
    parts.append(box((W, 0.15, 0.12), (0, 0.075, -D / 2 + 0.06), trim))
    parts.append(box((2.0, 0.02, 1.0), (0, 0.01, D / 2 - 0.6), "D9534F"))  # the doormat at the exit
    return parts


def counter(x, z, width, top="wood_light", body="wood", depth=0.7):
    return [box((width, 1.0, depth), (x, 0.5, z), body, round_=0.03, segments=1),
            box((width + 0.15, 0.08, depth + 0.15), (x, 1.04, z), top, round_=0.02, segments=1)]


def plant(x, z, scale=1.0):
    return [cylinder(0.25 * scale, 0.45 * scale, (x, 0, z), "D9734F", sides=8, top=0.3 * scale),
            ellipsoid((0.4 * scale, 0.5 * scale, 0.4 * scale), (x, 0.85 * scale, z), "grass2", sides=7, rings=4)]


def picture(x, y, colour, w=1.2, h=0.8):
    z = -D / 2 + 0.03
    return [box((w + 0.12, h + 0.12, 0.05), (x, y, z), "wood2"), box((w, h, 0.06), (x, y, z + 0.01), colour)]


def chair(x, z, colour="3E7CB1"):
    """A chair whose sitter faces +z."""
    return [box((0.5, 0.08, 0.5), (x, 0.45, z), colour, round_=0.02, segments=1),
            box((0.5, 0.55, 0.08), (x, 0.75, z - 0.22), colour, round_=0.02, segments=1),
            cylinder(0.04, 0.42, (x, 0, z), "metal", sides=5),
            cylinder(0.25, 0.04, (x, 0, z), "metal2", sides=6)]


def wall_sign(label, colour, y=2.35):
    z = -D / 2 + 0.04
    return [box((len(label) * 0.42 + 0.8, 0.7, 0.06), (0, y, z), colour, round_=0.02, segments=1),
            text(label, 0.42, (0, y, z + 0.05), "white", depth=0.03)]


def office():
    parts = room("wall_blue", "D9B27C", "C99F68") + counter(0, -1.2, 3.2) + wall_sign("OFFICE", "2E3F66")
    parts += chair(0, -2.2)
    for x in (-1.0, 1.0):
        parts.append(box((0.7, 0.45, 0.06), (x * 0.6, 1.35, -1.35), "ink"))
        parts.append(box((0.64, 0.38, 0.02), (x * 0.6, 1.35, -1.31), "glass"))
        parts.append(box((0.1, 0.25, 0.1), (x * 0.6, 1.12, -1.4), "ink"))
    for i in range(3):
        parts.append(box((0.7, 1.5, 0.6), (-4.2 + i * 0.75, 0.75, -3.6), "metal", round_=0.02, segments=1))
        for k in range(3):
            parts.append(box((0.5, 0.06, 0.02), (-4.2 + i * 0.75, 0.35 + k * 0.48, -3.29), "white"))
    parts += plant(4.2, -3.3) + plant(-4.3, 2.6, 0.8) + picture(3.0, 1.8, "F5C242") + picture(-2.8, 1.9, "9FD3F5")
    parts.append(cylinder(0.22, 1.0, (4.3, 0, -1.0), "white", sides=8))
    parts.append(cylinder(0.18, 0.45, (4.3, 1.0, -1.0), "9FD3F5", sides=8))
    return join(parts, "interior_office")


def shop():
    parts = room("wall_peach", "F4F4F0", "E6D8C8") + counter(2.4, -1.0, 3.0, top="D9534F") + wall_sign("SHOP", "D9534F")
    parts.append(box((0.6, 0.4, 0.5), (3.2, 1.28, -1.0), "metal2", round_=0.03, segments=1))
    parts.append(box((0.5, 0.2, 0.05), (3.2, 1.4, -0.73), "3FD0E0"))
    goods = ("D9534F", "F5C242", "4CAF50", "3E7CB1", "F28DB2", "F08A24")
    for sx in (-1, 1):
        x0 = sx * 4.55
        parts.append(box((0.8, 2.3, 3.6), (x0, 1.15, -0.6), "wood", round_=0.02, segments=1))
        for k in range(3):
            for g in range(5):
                col = goods[(g + k + (sx > 0)) % len(goods)]
                parts.append(box((0.35, 0.4, 0.5), (x0 - sx * 0.5, 0.55 + k * 0.7, -2.0 + g * 0.7), col,
                                 round_=0.03, segments=1))
    parts.append(box((1.6, 2.2, 0.8), (-2.0, 1.1, -3.5), "white", round_=0.05, segments=1))
    parts.append(box((1.4, 1.8, 0.04), (-2.0, 1.2, -3.08), "glass"))
    for i, col in enumerate(goods[:4]):
        parts.append(ellipsoid((0.22, 0.22, 0.22), (-0.5 + i * 0.5, 0.22, 1.5), col, sides=7, rings=4))
    parts.append(box((2.4, 0.3, 1.0), (0.3, 0.15, 1.5), "wood2"))
    return join(parts, "interior_shop")


def insurance():
    # The play building: the start plate stands in the clear middle of the room.
    parts = room("wall_cream", "BFD9F2", "A9C8E8") + counter(-2.8, -2.6, 3.0, top="3E7CB1")
    parts += wall_sign("INSURANCE", "3E7CB1")
    for x in (2.2, 3.0, 3.8):
        parts += chair(x, -3.1, "F08A24")
    parts += plant(4.3, 2.6, 0.9) + plant(-4.3, 2.6, 0.9) + picture(-2.8, 1.7, "D9534F", 1.0, 0.7)
    parts.append(box((4.0, 0.02, 4.0), (0, 0.01, 0.4), "F6D6A8"))  # a rug where the plate goes
    parts.append(box((3.6, 0.025, 3.6), (0, 0.012, 0.4), "F2B5A0"))
    return join(parts, "interior_insurance")


def barbers():
    parts = room("wall_lilac", "F4F4F0", "2A2A2E") + counter(3.6, 1.2, 1.6, top="4E9F6E", depth=0.6)
    parts += wall_sign("BARBERS", "4E9F6E", y=2.55)
    for x in (-2.5, 0.5):
        parts.append(box((1.2, 1.5, 0.06), (x, 1.5, -3.96), "white", round_=0.02, segments=1))
        parts.append(box((1.05, 1.35, 0.03), (x, 1.5, -3.92), "glass"))
        parts.append(box((1.6, 0.08, 0.4), (x, 0.9, -3.8), "white"))
        parts.append(cylinder(0.3, 0.35, (x, 0, -2.8), "metal", sides=8, top=0.1))
        parts.append(box((0.7, 0.2, 0.65), (x, 0.5, -2.8), "D9534F", round_=0.06, segments=1))
        parts.append(box((0.7, 0.7, 0.15), (x, 0.95, -2.5), "D9534F", round_=0.06, segments=1, rot=(10, 0, 0)))
        for sx in (-1, 1):
            parts.append(box((0.1, 0.08, 0.55), (x + sx * 0.38, 0.72, -2.8), "metal2"))
    for i in range(6):
        parts.append(cylinder(0.1, 0.22, (-4.6, 1.0 + i * 0.22, -3.6), ("red", "white", "blue")[i % 3], sides=8))
    for x in (-3.6, -2.8):
        parts += chair(x, 2.2, "3E7CB1")
    parts += plant(4.3, -3.3)
    return join(parts, "interior_barbers")


def hospital():
    parts = room("offwhite", "CDEBE5", "B5DDD4") + counter(-2.6, 1.4, 2.8, top="3FA7A0", body="offwhite")
    z = -D / 2 + 0.04
    for w, h, t in ((0.3, 1.0, 0.08), (1.0, 0.3, 0.06)):
        parts.append(box((w, h, t), (0, 2.2, z + t / 2), "red"))
    for x in (-3.2, 0.0, 3.2):
        if x == 0.0:
            continue
        parts.append(box((1.1, 0.5, 2.2), (x, 0.45, -2.6), "white", round_=0.05, segments=1))
        parts.append(box((1.1, 0.12, 2.2), (x, 0.74, -2.6), "9FD3F5", round_=0.04, segments=1))
        parts.append(box((0.8, 0.15, 0.45), (x, 0.86, -3.4), "white", round_=0.06, segments=1))
        parts.append(box((1.2, 0.9, 0.1), (x, 0.75, -3.75), "metal", round_=0.03, segments=1))
        for sx in (-1, 1):
            for sz in (-1, 1):
                parts.append(cylinder(0.04, 0.2, (x + sx * 0.45, 0, -2.6 + sz * 0.95), "metal2", sides=5))
    parts.append(box((0.06, 2.0, 2.4), (-1.6, 1.2, -2.6), "7FC8C0"))
    parts.append(box((0.06, 2.0, 2.4), (1.6, 1.2, -2.6), "7FC8C0"))
    parts.append(box((1.0, 1.8, 0.5), (4.3, 0.9, 1.2), "white", round_=0.03, segments=1))
    parts.append(box((0.5, 0.5, 0.04), (4.3, 1.2, 1.46), "red"))
    parts += plant(4.3, -0.8, 0.8) + chair(-2.6, 0.5, "3FA7A0")
    return join(parts, "interior_hospital")


VIEW = dict(yaw=0, pitch=48)
MODELS = {"interior_office": (office, VIEW), "interior_shop": (shop, VIEW), "interior_insurance": (insurance, VIEW),
          "interior_barbers": (barbers, VIEW), "interior_hospital": (hospital, VIEW)}

art.run(MODELS)
