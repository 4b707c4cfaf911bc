"""The drop's props: start platform, bonus pads, finish line, power-up and the ring of distant peaks.

blender -b --factory-startup -P tools/art/drop.py -- [--out DIR] [--preview DIR] [--only NAME]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "common"))

import art  # noqa: E402
from art import box, cylinder, ellipsoid, join, lathe, material, prism, text, torus, paint  # noqa: E402


def start_platform():
    """14 x 14 deck, top at y = 0, centred on the origin; the crew is thrown off the -z edge."""
    parts = []
    for i in range(28):
        x = -6.75 + i * 0.5
        parts.append(box((0.47, 0.4, 14), (x, -0.2, 0), "C99A62" if i % 2 else "wood_light", round_=0.03,
                         segments=1))
    parts.append(box((14.2, 0.3, 14.2), (0, -0.55, 0), "wood2", round_=0.05, segments=1))
    # Hazard stripes along the launch edge.
    for i in range(14):
        parts.append(box((0.5, 0.06, 0.7), (-6.5 + i, 0.01, -6.55), "yellow" if i % 2 == 0 else "ink", rot=(0, 30, 0)))
    parts.append(box((14.2, 0.08, 0.12), (0, 0.02, -6.94), "ink"))
    # Railings on the sides and the back.
    for side in (-1, 1):
        for j in range(8):
            z = -6.0 + j * 12.8 / 7
            parts.append(cylinder(0.07, 1.1, (side * 6.85, 0, z), "white", sides=6))
        parts.append(box((0.14, 0.14, 13.2), (side * 6.85, 1.1, 0.3), "red", round_=0.04, segments=1))
        parts.append(box((0.1, 0.1, 13.2), (side * 6.85, 0.55, 0.3), "red", round_=0.03, segments=1))
    for j in range(8):
        parts.append(cylinder(0.07, 1.1, (-6.0 + j * 12 / 7, 0, 6.85), "white", sides=6))
    parts.append(box((13.8, 0.14, 0.14), (0, 1.1, 6.85), "red", round_=0.04, segments=1))
    parts.append(box((13.8, 0.1, 0.1), (0, 0.55, 6.85), "red", round_=0.03, segments=1))
    # Flags at the back corners.
    for side in (-1, 1):
        parts.append(cylinder(0.06, 4.0, (side * 6.85, 0, 6.85), "metal", sides=6))
        parts.append(prism([(0, 0), (side * -1.4, 0.35), (0, 0.7)], 0.05, (side * 6.85, 3.2, 6.85),
                           "orange", rot=(-90, 0, 0)))
    # A steel frame under the deck, down into the rock.
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(box((0.5, 10, 0.5), (sx * 5.5, -5.7, sz * 5.5), "metal2", round_=0.06, segments=1))
        parts.append(box((0.25, 0.25, 15.4), (sx * 5.5, -4.5, 0), "metal", rot=(-35, 0, 0)))
    for sz in (-1, 1):
        parts.append(box((15.4, 0.25, 0.25), (0, -4.5, sz * 5.5), "metal", rot=(0, 0, 35)))
    return join(parts, "start_platform")


PAD_SIZE = 0.85  # the pad's width in the field's unit space (the field scales each pad by its spacing)
PAD_TOP = 0.002


def bonus_pad(value=None):
    """A pad in the field's unit space, top at y = 0.002 and sunk 0.1: a tinted face in a white frame."""
    s = PAD_SIZE
    parts = [box((s * 0.86, 0.1, s * 0.86), (0, PAD_TOP - 0.05, 0), "white", material("Tint")),
             box((s, 0.1, s), (0, PAD_TOP - 0.052, 0), "white", round_=0.01, segments=1)]
    if value is not None:
        label = text("x%d" % value, s * 0.42, (0, PAD_TOP + 0.003, 0.0), "white", depth=0.006, rot=(-90, 0, 0))
        parts.append(label)
        parts.append(text("x%d" % value, s * 0.42, (0.012, PAD_TOP + 0.001, 0.012), (0.1, 0.1, 0.15), depth=0.006,
                          rot=(-90, 0, 0)))
    return join(parts, "bonus_pad" if value is None else "bonus_pad_%d" % value)


def finish_line():
    """A checkered arch 24 wide and 12 tall standing on y = 0, reading "FINISH" from both sides."""
    parts = []
    for sx in (-1, 1):
        for j in range(6):
            parts.append(box((1.0, 2.0, 1.0), (sx * 11.5, 1.0 + 2 * j, 0), "white" if j % 2 else "red",
                             round_=0.05, segments=1))
        parts.append(ellipsoid((0.8, 0.8, 0.8), (sx * 11.5, 12.6, 0), "gold", sides=8, rings=5))
    for i in range(22):
        for j in range(2):
            col = "ink" if (i + j) % 2 else "white"
            parts.append(box((1.0, 1.0, 0.3), (-10.5 + i, 10.0 + j, 0), col))
    parts.append(box((22.2, 0.25, 0.4), (0, 9.45, 0), "red"))
    parts.append(box((22.2, 0.25, 0.4), (0, 11.55, 0), "red"))
    parts.append(box((8.5, 2.2, 0.4), (0, 7.9, 0), "red", round_=0.1))
    for sz, turn in ((1, 0), (-1, 180)):
        parts.append(text("FINISH", 1.5, (0, 7.9, sz * 0.22), "white", depth=0.06, rot=(0, turn, 0)))
    return join(parts, "finish_line")


def powerup():
    """A gold star in a spinning cyan ring, 5 across, centred on the origin."""
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        r = 1.9 if i % 2 == 0 else 0.85
        pts.append((r * math.cos(a), r * math.sin(a)))
    glow = material("Glow", "white", emission=(0.35, 0.3, 0.1))
    star = prism([(x, y) for x, y in pts], 0.8, (0, 0, 0.4), "yellow", glow, rot=(-90, 0, 0), round_=0.12)
    ring = torus(2.2, 0.22, (0, 0, 0), "cyan", glow, sides=20, minor_sides=6, rot=(90, 0, 0))
    return join([star, ring], "powerup")


def peaks(seed=7):
    """A ring of snowy peaks about 1000 from the centre, 220 to 560 tall, for the drop's horizon."""
    rnd = random.Random(seed)
    parts = []
    count = 34
    for i in range(count):
        a = 2 * math.pi * (i + rnd.uniform(-0.3, 0.3)) / count
        dist = 1000 + rnd.uniform(-120, 120)
        h = rnd.uniform(220, 560)
        base = rnd.uniform(220, 360)
        prof = [(-60, base * 1.15), (h * 0.25, base * 0.75), (h * 0.55, base * 0.45), (h * 0.8, base * 0.2),
                (h, 0.0)]
        p = lathe(prof, 7, (dist * math.cos(a), 0, dist * math.sin(a)), (1, 1, rnd.uniform(0.7, 1.0)),
                  rot=(rnd.uniform(-4, 4), rnd.uniform(0, 360), rnd.uniform(-4, 4)), phase=rnd.random())
        jitter(p, rnd, base * 0.08)
        snow_line = h * rnd.uniform(0.55, 0.68)
        paint(p, lambda f, s=snow_line, h=h: "snow" if f.center_game.y > s else
              art.shade("rock2", 1.0) if f.center_game.y > h * 0.3 else "rock")
        parts.append(p)
    obj = join(parts, "peaks")
    split_snow(obj)
    return obj


def jitter(obj, rnd, amount):
    for v in obj.data.vertices:
        v.co.x += rnd.uniform(-amount, amount)
        v.co.y += rnd.uniform(-amount, amount)


def split_snow(obj):
    """Rock faces take the tinted material (per-mountain colour), snow stays white."""
    me = obj.data
    me.materials.clear()
    me.materials.append(material("TintRock"))
    me.materials.append(material("Main"))
    col = me.color_attributes["Col"]
    snow = art.rgba("snow")
    for p in me.polygons:
        c = col.data[p.vertices[0]].color
        p.material_index = 1 if abs(c[0] - snow[0]) < 1e-3 and abs(c[2] - snow[2]) < 1e-3 else 0


MODELS = {
    "start_platform": (start_platform, dict(yaw=210, pitch=30)),
    "bonus_pad": (lambda: bonus_pad(), dict(pitch=50, tint="4DBF59")),
    "bonus_pad_1": (lambda: bonus_pad(1), dict(yaw=0, pitch=70, tint="4DBF59")),
    "bonus_pad_2": (lambda: bonus_pad(2), dict(yaw=0, pitch=70, tint="408CE6")),
    "bonus_pad_5": (lambda: bonus_pad(5), dict(yaw=0, pitch=70, tint="F2BF26")),
    "finish_line": (finish_line, dict(yaw=20, pitch=10)),
    "powerup": (powerup, dict(yaw=25, pitch=10)),
    "peaks": (peaks, dict(yaw=0, pitch=35)),
}


art.run(MODELS)
