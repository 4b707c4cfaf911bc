"""The town's five buildings: walls in pastels, saturated roofs, windows, a named sign over a 2-wide doorway.

Origin at the centre of the base, the door facing +z, the door's centre on the ground at (0, 0, depth/2).
blender -b --factory-startup -P tools/art/town.py -- [--out DIR] [--preview DIR] [--only NAME]
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "common"))

import art  # noqa: E402
from art import box, cylinder, ellipsoid, join, prism, slab_x, text, torus  # noqa: E402

GROUND = 0.25      # plinth height
FLOOR1 = 4.2       # ground storey, tall enough for the sign over the door
FLOOR2 = 3.0
DOOR_W, DOOR_H = 2.0, 2.6


class Building:
    def __init__(self, name, sign, width, depth, storeys, wall, roof, roof_style, sub=None):
        self.name, self.sign, self.sub = name, sign, sub
        self.w, self.d, self.storeys = width, depth, storeys
        self.wall, self.roof, self.roof_style = wall, roof, roof_style
        self.h = GROUND + FLOOR1 + FLOOR2 * (storeys - 1)


def window(parts, x, y, z_face, facing=1, w=1.1, h=1.3, side=False):
    """A framed window centred at (x, y) on a wall whose outer face is at z_face (or x_face if side)."""
    def at(u, v, out):
        return (z_face + facing * out, v, u) if side else (u, v, z_face + facing * out)

    def size(a, b, c):
        return (c, b, a) if side else (a, b, c)
    parts.append(box(size(w + 0.22, h + 0.22, 0.08), at(x, y, 0.04), "white"))
    parts.append(box(size(w, h, 0.06), at(x, y, 0.08), "glass"))
    parts.append(box(size(0.06, h, 0.04), at(x, y, 0.12), "white"))
    parts.append(box(size(w + 0.4, 0.1, 0.22), at(x, y - h / 2 - 0.12, 0.11), "white"))


def shell(b):
    """Plinth, walls, doorway, windows and roof."""
    parts = []
    hw, hd = b.w / 2, b.d / 2
    parts.append(box((b.w + 0.4, GROUND, b.d + 0.4), (0, GROUND / 2, 0), "kerb", round_=0.04, segments=1))
    parts.append(box((b.w, b.h - GROUND, b.d), (0, GROUND + (b.h - GROUND) / 2, 0), b.wall, round_=0.05, segments=1))
    # Corner trims and a band between the storeys.
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(box((0.3, b.h - GROUND, 0.3), (sx * hw, GROUND + (b.h - GROUND) / 2, sz * hd),
                             art.shade(b.wall, 0.86)))
    if b.storeys > 1:
        parts.append(box((b.w + 0.12, 0.2, b.d + 0.12), (0, GROUND + FLOOR1, 0), art.shade(b.wall, 0.86)))
    # The doorway: a dark opening in a white frame, with a step.
    y0 = GROUND
    parts.append(box((DOOR_W, DOOR_H, 0.1), (0, y0 + DOOR_H / 2, hd + 0.01), "3A2E28"))
    for sx in (-1, 1):
        parts.append(box((0.2, DOOR_H + 0.2, 0.2), (sx * (DOOR_W / 2 + 0.1), y0 + DOOR_H / 2 + 0.1, hd + 0.05),
                         "white"))
    parts.append(box((DOOR_W + 0.6, 0.2, 0.22), (0, y0 + DOOR_H + 0.1, hd + 0.06), "white"))
    parts.append(box((DOOR_W + 0.6, 0.12, 0.7), (0, 0.06, hd + 0.35), "road2"))
    # Windows: beside the door on the ground floor, a row on each upper floor, one per side per floor.
    lower_y = GROUND + 1.55
    spots = [x for x in (-hw + 1.4, hw - 1.4) if abs(x) > DOOR_W / 2 + 1.0]
    for x in spots:
        window(parts, x, lower_y, hd)
    for f in range(1, b.storeys):
        y = GROUND + FLOOR1 + FLOOR2 * (f - 1) + 1.5
        n = max(2, int(b.w // 2.4))
        for i in range(n):
            x = -hw + b.w * (i + 0.5) / n
            if abs(x) > 0.9 or n % 2 == 1:
                window(parts, x, y, hd)
    for f in range(b.storeys):
        y = lower_y if f == 0 else GROUND + FLOOR1 + FLOOR2 * (f - 1) + 1.5
        for sx in (-1, 1):
            window(parts, 0, y, sx * hw, facing=sx, side=True)
    parts += roof(b)
    return parts


def roof(b):
    hw, hd = b.w / 2, b.d / 2
    if b.roof_style == "gable":
        # Two thick panels meeting at a ridge that runs left to right, over triangular gable ends.
        rise, o = min(2.4, b.d * 0.35), 0.45
        pitch = math.degrees(math.atan2(rise, hd))
        length = math.hypot(hd + o, rise + o * rise / hd)
        parts = []
        for sz in (-1, 1):
            mid_z = sz * (hd + o) / 2 - sz * 0.05
            mid_y = b.h + rise / 2 - o * rise / hd / 2 + 0.1
            parts.append(box((b.w + 2 * o, 0.22, length), (0, mid_y, mid_z), b.roof, round_=0.05, segments=1,
                             rot=(sz * pitch, 0, 0)))
        parts.append(box((b.w + 2 * o + 0.05, 0.24, 0.3), (0, b.h + rise + 0.08, 0), art.shade(b.roof, 0.8),
                         round_=0.05, segments=1))
        tri = [(-hd, b.h), (hd, b.h), (0, b.h + rise)]
        parts.append(slab_x(tri, -hw, hw, b.wall))
        return parts
    return [box((b.w + 0.5, 0.3, b.d + 0.5), (0, b.h + 0.15, 0), b.roof, round_=0.05, segments=1),
            box((b.w - 0.6, 0.15, b.d - 0.6), (0, b.h + 0.35, 0), art.shade(b.roof, 0.85))]


def sign(b, board="2E3F66", ink="white", trim="gold", y=None, z=None):
    """A board over the door with the building's name (and a smaller line under it)."""
    hd = b.d / 2 if z is None else z
    y = GROUND + DOOR_H + 0.72 if y is None else y
    width = max(3.2, 0.42 * len(b.sign) + 1.0)
    parts = [box((width + 0.2, 1.05, 0.12), (0, y, hd + 0.08), trim, round_=0.04, segments=1),
             box((width, 0.85, 0.12), (0, y, hd + 0.14), board, round_=0.03, segments=1)]
    if b.sub:
        parts.append(text(b.sign, 0.42, (0, y + 0.12, hd + 0.21), ink, depth=0.05))
        parts.append(text(b.sub, 0.22, (0, y - 0.24, hd + 0.21), trim, depth=0.04))
    else:
        parts.append(text(b.sign, 0.5, (0, y, hd + 0.21), ink, depth=0.05))
    return parts


def office():
    b = Building("building_office", "OFFICE", 9, 7, 2, "wall_blue", "roof_blue", "flat")
    parts = shell(b) + sign(b)
    parts.append(box((1.6, 0.9, 1.2), (2.2, b.h + 0.85, -1), "metal", round_=0.05, segments=1))
    parts.append(cylinder(0.05, 2.6, (-3.6, b.h + 0.3, -2.6), "metal", sides=6))
    parts.append(prism([(0, 0), (1.2, 0), (1.2, 0.7), (0, 0.7)], 0.04, (-3.6, b.h + 2.1, -2.6), "gold",
                       rot=(90, 0, 0)))
    for sx in (-1, 1):
        parts.append(cylinder(0.45, 0.55, (sx * 1.8, 0.12, b.d / 2 + 0.7), "wood2", sides=8, top=0.5))
        parts.append(ellipsoid((0.5, 0.45, 0.5), (sx * 1.8, 1.0, b.d / 2 + 0.7), "grass2", sides=8, rings=4))
    return join(parts, b.name)


def shop():
    b = Building("building_shop", "SHOP", 8, 7, 1, "wall_peach", "roof_red", "gable")
    parts = shell(b) + sign(b, board="D9534F")
    # A striped awning over the front windows.
    hd = b.d / 2
    for sx in (-1, 1):
        for i in range(4):
            x = sx * (b.w / 2 - 1.4) + (i - 1.5) * 0.45
            parts.append(box((0.45, 0.08, 1.1), (x, GROUND + 2.55, hd + 0.5), "white" if i % 2 else "red",
                             rot=(25, 0, 0)))
    for x, col in ((-3.3, "wood"), (-2.5, "wood_light")):
        parts.append(box((0.7, 0.6, 0.7), (x, 0.3, hd + 0.9), col, round_=0.03, segments=1))
    for i, col in enumerate(("orange", "red", "green")):
        parts.append(ellipsoid((0.13, 0.13, 0.13), (-3.5 + i * 0.22, 0.7, hd + 0.9), col, sides=6, rings=3))
    return join(parts, b.name)


def insurance():
    b = Building("building_insurance", "PLAY", 10, 8, 2, "wall_cream", "roof_blue", "gable", sub="INSURANCE")
    hd = b.d / 2
    parts = shell(b) + sign(b, board="3E7CB1", y=GROUND + FLOOR1 + 0.45, z=hd + 1.55)
    # A portico: two columns and a pediment over the doorway.
    for sx in (-1, 1):
        parts.append(cylinder(0.22, FLOOR1 - 0.3, (sx * 2.2, GROUND, hd + 1.1), "white", sides=10))
        parts.append(box((0.6, 0.2, 0.6), (sx * 2.2, GROUND + 0.1, hd + 1.1), "white"))
    parts.append(box((5.2, 0.3, 1.6), (0, GROUND + FLOOR1 - 0.15, hd + 0.8), "white", round_=0.04, segments=1))
    parts.append(box((5.2, 0.12, 1.6), (0, 0.06, hd + 0.8), "road2"))
    return join(parts, b.name)


def barbers():
    b = Building("building_barbers", "BARBERS", 7, 6, 1, "wall_lilac", "roof_green", "gable", sub="CUSTOMIZE")
    parts = shell(b) + sign(b, board="4E9F6E")
    hd = b.d / 2
    # The striped pole beside the door.
    x = 1.55
    parts.append(cylinder(0.14, 0.2, (x, 0.6, hd + 0.25), "white", sides=8))
    for i in range(6):
        parts.append(cylinder(0.12, 0.25, (x, 0.8 + i * 0.25, hd + 0.25), ("red", "white", "blue")[i % 3], sides=8))
    parts.append(ellipsoid((0.15, 0.15, 0.15), (x, 2.35, hd + 0.25), "gold", sides=8, rings=4))
    parts.append(box((0.1, 0.1, 0.3), (x, 1.4, hd + 0.08), "metal"))
    return join(parts, b.name)


def hospital():
    b = Building("building_hospital", "HOSPITAL", 10, 8, 2, "offwhite", "roof_green", "flat")
    parts = shell(b) + sign(b, board="FFFFFF", ink="D9534F", trim="D9534F")
    hd = b.d / 2
    # Red crosses on the front and on the roof.
    y = GROUND + FLOOR1 + 1.5
    for w, h, t in ((0.36, 1.1, 0.12), (1.1, 0.36, 0.1)):
        parts.append(box((w, h, t), (0, y, hd + t / 2), "red"))
        parts.append(box((w * 2, t, h * 2), (0, b.h + 0.4 + t / 2, 0), "red"))
    # A canopy over the entrance.
    parts.append(box((4.2, 0.18, 1.8), (0, GROUND + DOOR_H + 0.25, hd + 0.9), "3FA7A0", round_=0.04, segments=1))
    for sx in (-1, 1):
        parts.append(cylinder(0.06, DOOR_H + 0.2, (sx * 1.9, 0.05, hd + 1.6), "metal", sides=6))
    return join(parts, b.name)


VIEW = dict(yaw=30, pitch=18)
MODELS = {"building_office": (office, VIEW), "building_shop": (shop, VIEW), "building_insurance": (insurance, VIEW),
          "building_barbers": (barbers, VIEW), "building_hospital": (hospital, VIEW)}


art.run(MODELS)
