"""The town's dressing and play props: floor plate, tutorial arrows, road tiles, grass, hills, trees,
fences, benches, street lamps and the cash pickup.

blender -b --factory-startup -P tools/art/dressing.py -- [--out DIR] [--preview DIR] [--only NAME]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "common"))

import art  # noqa: E402
from art import box, cylinder, ellipsoid, join, lathe, material, paint, prism, text  # noqa: E402


def plate():
    """2.5 x 2.5, raised 0.1: a tinted rim round a light icon area (the game draws the icon and the label)."""
    parts = [box((2.5, 0.06, 2.5), (0, 0.03, 0), "road", round_=0.02, segments=1)]
    for sx, sz, w, d in ((0, 1, 2.5, 0.22), (0, -1, 2.5, 0.22), (1, 0, 0.22, 2.06), (-1, 0, 0.22, 2.06)):
        parts.append(box((w, 0.06, d), (sx * 1.14, 0.07, sz * 1.14), "white", material("Tint"), round_=0.02,
                         segments=1))
    parts.append(box((2.06, 0.04, 2.06), (0, 0.075, 0), "offwhite"))
    return join(parts, "plate")


def arrow_outline(length, width, shaft):
    hl = length / 2
    head = length * 0.45
    return [(-shaft / 2, -hl), (shaft / 2, -hl), (shaft / 2, hl - head), (width / 2, hl - head), (0, hl),
            (-width / 2, hl - head), (-shaft / 2, hl - head)]


def arrow_ground():
    """A flat arrow on the ground pointing +z, 1.6 long, centred on the origin."""
    outer = [(x * 1.0, z * 1.0) for x, z in arrow_outline(1.6, 1.1, 0.5)]
    inner = [(x, z + 0.02) for x, z in arrow_outline(1.3, 0.82, 0.3)]
    return join([prism(list(reversed(outer)), 0.04, (0, 0, 0), "white"),
                 prism(list(reversed(inner)), 0.03, (0, 0.035, 0), "orange")], "arrow_ground")


def arrow_float():
    """A chunky arrow pointing down, its tip at the origin, 1.2 tall: hang it over what it points at."""
    shaft = box((0.32, 0.6, 0.32), (0, 0.85, 0), "yellow", round_=0.04, segments=1)
    head = lathe([(0.0, 0.0), (0.55, 0.42), (0.62, 0.0)], 4, phase=0.0, col="orange")
    return join([shaft, head], "arrow_float")


def tree(seed=3):
    """A round low-poly tree 3.6 tall: a trunk and three lumps of leaves in the grass greens."""
    rnd = random.Random(seed)
    parts = [cylinder(0.2, 1.6, (0, 0, 0), "wood2", sides=6, top=0.14)]
    for (x, y, z, r), col in zip(((0, 2.3, 0, 1.05), (0.45, 1.75, 0.25, 0.75), (-0.4, 1.85, -0.3, 0.7)),
                                 ("grass", "grass2", "grass3")):
        blob = ellipsoid((r, r * 0.9, r), (x, y, z), col, sides=7, rings=4)
        for v in blob.data.vertices:
            v.co *= 1 + rnd.uniform(-0.08, 0.08)
        parts.append(blob)
    return join(parts, "tree")


def fence():
    """A 2-long white picket section along x from -1 to 1; sections join post to post."""
    parts = [box((0.12, 1.0, 0.12), (x, 0.5, 0), "white", round_=0.02, segments=1) for x in (-1, 1)]
    for i in range(4):
        x = -0.6 + i * 0.4
        parts.append(prism([(-0.06, 0), (0.06, 0), (0.06, 0.7), (0, 0.8), (-0.06, 0.7)], 0.04, (x, 0.08, -0.02),
                           "white", rot=(-90, 0, 0)))
    for y in (0.3, 0.65):
        parts.append(box((2.0, 0.08, 0.05), (0, y, -0.05), "F0F0EA"))
    return join(parts, "fence")


def bench():
    """A park bench 1.6 wide facing +z, seat 0.45 high and centred on the origin."""
    parts = []
    for i in range(3):
        parts.append(box((1.6, 0.05, 0.13), (0, 0.45, -0.16 + i * 0.16), "wood", round_=0.015, segments=1))
    for i in range(2):
        parts.append(box((1.6, 0.12, 0.04), (0, 0.62 + i * 0.17, -0.29), "wood", round_=0.015, segments=1,
                         rot=(-10, 0, 0)))
    for sx in (-1, 1):
        parts.append(box((0.06, 0.45, 0.06), (sx * 0.7, 0.22, 0.16), "dark"))
        parts.append(box((0.06, 0.9, 0.06), (sx * 0.7, 0.45, -0.27), "dark", rot=(-10, 0, 0)))
        parts.append(box((0.06, 0.05, 0.45), (sx * 0.7, 0.6, -0.05), "dark"))
    return join(parts, "bench")


def lamp():
    """A street lamp 3.6 tall with a warm glowing lantern."""
    glow = material("Glow", "white", emission="FFE9A8")
    parts = [cylinder(0.22, 0.3, (0, 0, 0), "dark", sides=8, top=0.16),
             cylinder(0.07, 3.0, (0, 0.3, 0), "dark", sides=8, top=0.05),
             cylinder(0.22, 0.08, (0, 3.2, 0), "dark", sides=8),
             lathe([(3.28, 0.14), (3.55, 0.19), (3.6, 0.0)], 8, col="FFF6D8", mat=glow),
             lathe([(3.58, 0.26), (3.7, 0.24), (3.85, 0.0)], 8, col="dark")]
    return join(parts, "lamp")


def road():
    """A straight 4 x 4 tile running along z, top at y = 0: asphalt, a dashed centre line, kerbs."""
    parts = [box((4, 0.1, 4), (0, -0.05, 0), "road")]
    parts.append(box((0.12, 0.012, 1.0), (0, 0.006, -1.0), "white"))
    parts.append(box((0.12, 0.012, 1.0), (0, 0.006, 1.0), "white"))
    for sx in (-1, 1):
        parts.append(box((0.3, 0.12, 4), (sx * 1.85, 0.06, 0), "kerb", round_=0.02, segments=1))
    return join(parts, "road")


def road_crossing():
    """A 4 x 4 junction tile: asphalt with zebra stripes on its four sides and kerb corners."""
    parts = [box((4, 0.1, 4), (0, -0.05, 0), "road")]
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(box((0.3, 0.12, 0.3), (sx * 1.85, 0.06, sz * 1.85), "kerb", round_=0.02, segments=1))
        for i in range(4):
            u = -0.9 + i * 0.6
            parts.append(box((0.3, 0.012, 0.5), (u, 0.006, sx * 1.55), "white"))
            parts.append(box((0.5, 0.012, 0.3), (sx * 1.55, 0.006, u), "white"))
    return join(parts, "road_crossing")


def grass(seed=5):
    """A 10 x 10 lawn tile, top at y = 0, with a few tufts and flowers."""
    rnd = random.Random(seed)
    parts = [box((10, 0.2, 10), (0, -0.1, 0), "grass")]
    for _ in range(14):
        x, z = rnd.uniform(-4.6, 4.6), rnd.uniform(-4.6, 4.6)
        parts.append(lathe([(0, 0.12), (0.22, 0.0)], 4, (x, 0, z), col=rnd.choice(("grass2", "grass3")),
                           phase=rnd.random()))
    for _ in range(6):
        x, z = rnd.uniform(-4.5, 4.5), rnd.uniform(-4.5, 4.5)
        parts.append(ellipsoid((0.07, 0.05, 0.07), (x, 0.08, z), rnd.choice(("yellow", "white", "pink")), sides=5,
                                   rings=2))
    return join(parts, "grass")


def hills(seed=11):
    """Rolling green hills in a ring 60 to 90 from the centre, up to 14 high, to close the town's horizon."""
    rnd = random.Random(seed)
    parts = []
    count = 26
    for i in range(count):
        a = 2 * math.pi * (i + rnd.uniform(-0.25, 0.25)) / count
        dist = rnd.uniform(66, 82)
        r = rnd.uniform(12, 20)
        h = rnd.uniform(6, 14)
        hill = ellipsoid((r, h, r * rnd.uniform(0.7, 1.0)), (dist * math.cos(a), 0, dist * math.sin(a)),
                         sides=9, rings=4, cut=(0, 1), rot=(0, rnd.uniform(0, 360), 0))
        paint(hill, lambda f: "grass" if f.normal_game.y > 0.75 else "grass2" if f.normal_game.y > 0.35
              else "grass3")
        parts.append(hill)
    return join(parts, "hills")


def cash_pickup():
    """A gold coin 0.7 across standing on its edge, a dollar sign on both faces; centred on the origin."""
    coin = cylinder(0.35, 0.1, (0, 0, -0.05), "gold", sides=14, rot=(90, 0, 0))
    rim = cylinder(0.36, 0.06, (0, 0, -0.03), "gold2", sides=14, rot=(90, 0, 0))
    faces = [text("$", 0.38, (0, 0, sz * 0.06), "gold2", depth=0.03, rot=(0, turn, 0))
             for sz, turn in ((1, 0), (-1, 180))]
    return join([coin, rim] + faces, "cash_pickup")


MODELS = {
    "plate": (plate, dict(pitch=45, tint="F08A24")),
    "arrow_ground": (arrow_ground, dict(pitch=50)),
    "arrow_float": (arrow_float, dict(pitch=15)),
    "tree": (tree, dict(pitch=15)),
    "fence": (fence, dict(pitch=15)),
    "bench": (bench, dict(pitch=20)),
    "lamp": (lamp, dict(pitch=10)),
    "road": (road, dict(pitch=50)),
    "road_crossing": (road_crossing, dict(pitch=50)),
    "grass": (grass, dict(pitch=45)),
    "hills": (hills, dict(pitch=35)),
    "cash_pickup": (cash_pickup, dict(yaw=20, pitch=10)),
}


art.run(MODELS)
