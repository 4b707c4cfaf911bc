"""The five building interiors: a room with walls, floor, a counter and props, open towards the exit.

Origin at the centre of the floor (top of the floor at y = 0); the room is W x D. The exit is a 2-wide gap
in the low front wall at (0, 0, -D/2), on the camera's side; the back and side walls are 3 high. The middle
of the room is left clear for the floor plates the game stands there (its plate table: centres at
|x| <= 4.5, z = 1.5..2.5, 2.5 square) and for a walker stepping off their far side (to z = 5.1); the
furniture keeps to the back wall, the side walls and the front corners, and every piece the walker must go
round is marked with a solid box (art.solid) that the game turns into a collider. The town's tests check
both.
blender -b --factory-startup -P tools/art/interiors.py -- [--out DIR] [--preview DIR] [--only NAME]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "common"))

import art  # noqa: E402
from art import box, cylinder, ellipsoid, join, solid, text  # noqa: E402

W, D, H = 16.0, 13.0, 3.0
FRONT_H = 0.6
BACK = D / 2  # the back wall's inner face
FRONT = -D / 2


def room(wall, floor_a, floor_b, trim="white"):
    """Checker floor, three full walls with a skirting, and a low front wall either side of the exit."""
    parts = []
    n, m = 8, 6
    for i in range(n):
        for j in range(m):
            parts.append(box((W / n, 0.1, D / m), (-W / 2 + W / n * (i + 0.5), -0.05, FRONT + D / m * (j + 0.5)),
                             floor_a if (i + j) % 2 == 0 else floor_b))
    parts.append(box((W + 0.4, H, 0.2), (0, H / 2, BACK + 0.1), wall))
    side = (W / 2 - 1.0) + 0.2  # each half of the front wall, from the exit to the corner
    for sx in (-1, 1):
        parts.append(box((0.2, H, D + 0.2), (sx * (W / 2 + 0.1), H / 2, 0), art.shade(wall, 0.93)))
        parts.append(box((side, FRONT_H, 0.2), (sx * (1.0 + side / 2), FRONT_H / 2, FRONT - 0.1),
                         art.shade(wall, 0.93)))
        parts.append(box((side + 0.1, 0.08, 0.3), (sx * (1.0 + side / 2), FRONT_H + 0.04, FRONT - 0.1), trim))
        parts.append(box((0.12, 0.15, D), (sx * (W / 2 - 0.06), 0.075, 0), trim))
    parts.append(box((W, 0.15, 0.12), (0, 0.075, BACK - 0.06), trim))
    parts.append(box((2.0, 0.02, 1.0), (0, 0.01, FRONT + 0.6), "D9534F"))  # the doormat at the exit
    return parts


def counter(name, x, z, width, top="wood_light", body="wood", depth=0.7, along_x=True):
    """A counter 1 high; along_x=False turns it to run along z (against a side wall)."""
    sx, sz = (width, depth) if along_x else (depth, width)
    solid(name, (sx, 1.1, sz), (x, 0.55, z))
    return [box((sx, 1.0, sz), (x, 0.5, z), body, round_=0.03, segments=1),
            box((sx + 0.15, 0.08, sz + 0.15), (x, 1.04, z), top, round_=0.02, segments=1)]


def plant(x, z, scale=1.0):
    solid("Plant", (0.6 * scale, 1.2 * scale, 0.6 * scale), (x, 0.6 * scale, z))
    return [cylinder(0.25 * scale, 0.45 * scale, (x, 0, z), "D9734F", sides=8, top=0.3 * scale),
            ellipsoid((0.4 * scale, 0.5 * scale, 0.4 * scale), (x, 0.85 * scale, z), "grass2", sides=7, rings=4)]


def picture(x, y, colour, w=1.2, h=0.8):
    """A framed picture on the back wall."""
    z = BACK - 0.03
    return [box((w + 0.12, h + 0.12, 0.05), (x, y, z), "wood2"), box((w, h, 0.06), (x, y, z - 0.01), colour)]


def chair(x, z, colour="3E7CB1", facing=(0, 1)):
    """A chair whose sitter looks along facing, one of (0, 1), (0, -1), (1, 0), (-1, 0) in x and z."""
    fx, fz = facing
    back = (0.5, 0.55, 0.08) if fx == 0 else (0.08, 0.55, 0.5)
    return [box((0.5, 0.08, 0.5), (x, 0.45, z), colour, round_=0.02, segments=1),
            box(back, (x - fx * 0.22, 0.75, z - fz * 0.22), colour, round_=0.02, segments=1),
            cylinder(0.04, 0.42, (x, 0, z), "metal", sides=5),
            cylinder(0.25, 0.04, (x, 0, z), "metal2", sides=6)]


def wall_sign(label, colour, y=2.35, x=0.0):
    """The room's name on the back wall, read from the room."""
    z = BACK - 0.04
    return [box((len(label) * 0.42 + 0.8, 0.7, 0.06), (x, y, z), colour, round_=0.02, segments=1),
            text(label, 0.42, (x, y, z - 0.05), "white", depth=0.03, rot=(0, 180, 0))]


def office():
    parts = room("wall_blue", "D9B27C", "C99F68") + counter("Desk", 0, 5.6, 4.0) + wall_sign("OFFICE", "2E3F66")
    parts += chair(0, 6.2, facing=(0, -1))
    for x in (-1.0, 1.0):  # two monitors on the desk, turned to the visitor
        parts.append(box((0.7, 0.45, 0.06), (x * 0.8, 1.35, 5.75), "ink"))
        parts.append(box((0.64, 0.38, 0.02), (x * 0.8, 1.35, 5.71), "glass"))
        parts.append(box((0.1, 0.25, 0.1), (x * 0.8, 1.12, 5.8), "ink"))
    # Filing cabinets along the left wall, drawers facing the room.
    solid("Cabinets", (0.7, 1.6, 2.4), (-7.5, 0.8, 4.3))
    for i in range(3):
        z = 3.5 + i * 0.8
        parts.append(box((0.6, 1.5, 0.75), (-7.5, 0.75, z), "metal", round_=0.02, segments=1))
        for k in range(3):
            parts.append(box((0.02, 0.06, 0.5), (-7.19, 0.35 + k * 0.48, z), "white"))
    # A side desk with its chair by the right wall.
    parts += counter("SideDesk", 7.3, 0.0, 2.2, top="wood_light", depth=0.8, along_x=False)
    parts += chair(6.5, 0.0, "3E7CB1", facing=(1, 0))
    parts.append(box((0.06, 0.45, 0.7), (7.5, 1.35, 0.0), "ink"))
    parts.append(box((0.02, 0.38, 0.64), (7.46, 1.35, 0.0), "glass"))
    # The water cooler.
    solid("Cooler", (0.5, 1.5, 0.5), (7.4, 0.75, 3.6))
    parts.append(cylinder(0.22, 1.0, (7.4, 0, 3.6), "white", sides=8))
    parts.append(cylinder(0.18, 0.45, (7.4, 1.0, 3.6), "9FD3F5", sides=8))
    parts += plant(7.3, 5.8) + plant(-7.2, -5.7, 0.8) + plant(7.2, -5.7, 0.8)
    parts += picture(4.5, 1.8, "F5C242") + picture(-4.5, 1.9, "9FD3F5")
    return join(parts, "interior_office")


def shop():
    parts = room("wall_peach", "F4F4F0", "E6D8C8") + counter("Till", 3.5, 4.9, 4.0, top="D9534F")
    parts += wall_sign("SHOP", "D9534F")
    parts.append(box((0.6, 0.4, 0.5), (4.5, 1.28, 4.9), "metal2", round_=0.03, segments=1))  # the till
    parts.append(box((0.5, 0.2, 0.05), (4.5, 1.4, 4.63), "3FD0E0"))
    goods = ("D9534F", "F5C242", "4CAF50", "3E7CB1", "F28DB2", "F08A24")
    for sx in (-1, 1):  # shelves of goods along both side walls
        x0 = sx * 7.45
        solid("Shelf", (1.1, 2.3, 7.0), (x0 - sx * 0.15, 1.15, 0.5))
        parts.append(box((0.8, 2.3, 7.0), (x0, 1.15, 0.5), "wood", round_=0.02, segments=1))
        for k in range(3):
            for g in range(9):
                col = goods[(g + k + (sx > 0)) % len(goods)]
                parts.append(box((0.35, 0.4, 0.5), (x0 - sx * 0.5, 0.55 + k * 0.7, -2.3 + g * 0.7), col,
                                 round_=0.03, segments=1))
    # The fridge at the back.
    solid("Fridge", (1.6, 2.2, 0.8), (-3.5, 1.1, 6.0))
    parts.append(box((1.6, 2.2, 0.8), (-3.5, 1.1, 6.0), "white", round_=0.05, segments=1))
    parts.append(box((1.4, 1.8, 0.04), (-3.5, 1.2, 5.58), "glass"))
    # A fruit table in the front left corner, clear of the way in.
    solid("FruitTable", (2.4, 0.6, 1.0), (-5.2, 0.3, -4.8))
    parts.append(box((2.4, 0.3, 1.0), (-5.2, 0.15, -4.8), "wood2"))
    for i, col in enumerate(goods[:4]):
        parts.append(ellipsoid((0.22, 0.22, 0.22), (-6.0 + i * 0.5, 0.52, -4.8), col, sides=7, rings=4))
    parts += plant(7.2, -5.7, 0.8)
    return join(parts, "interior_shop")


def insurance():
    # The play building: the start plate and the mountains plate stand on the rug in the middle.
    parts = room("wall_cream", "BFD9F2", "A9C8E8") + counter("Desk", -4.0, 5.0, 3.0, top="3E7CB1")
    parts += wall_sign("INSURANCE", "3E7CB1") + chair(-4.0, 5.9, "3E7CB1", facing=(0, -1))
    solid("Chairs", (2.8, 1.0, 0.7), (4.6, 0.5, 5.9))
    for x in (3.6, 4.6, 5.6):  # waiting chairs along the back wall
        parts += chair(x, 5.9, "F08A24", facing=(0, -1))
    parts += plant(7.3, 5.8, 0.9) + plant(-7.3, 5.8, 0.9) + plant(-7.2, -5.7, 0.8) + plant(7.2, -5.7, 0.8)
    parts += picture(-7.0, 1.7, "D9534F", 1.0, 0.7) + picture(7.0, 1.7, "5BB8F0", 1.0, 0.7)
    parts.append(box((9.0, 0.02, 4.2), (0, 0.01, 1.5), "F6D6A8"))  # a rug under the plates
    parts.append(box((8.6, 0.025, 3.8), (0, 0.012, 1.5), "F2B5A0"))
    return join(parts, "interior_insurance")


def barbers():
    parts = room("wall_lilac", "F4F4F0", "2A2A2E") + counter("Counter", 6.6, -2.5, 2.0, top="4E9F6E", depth=0.6,
                                                             along_x=False)
    parts += wall_sign("BARBERS", "4E9F6E", y=2.55)
    for x in (-4.0, 4.0):  # two barber chairs facing mirrors on the back wall
        parts.append(box((1.2, 1.5, 0.06), (x, 1.5, BACK - 0.04), "white", round_=0.02, segments=1))
        parts.append(box((1.05, 1.35, 0.03), (x, 1.5, BACK - 0.08), "glass"))
        parts.append(box((1.6, 0.08, 0.4), (x, 0.9, BACK - 0.2), "white"))
        solid("BarberChair", (0.9, 1.1, 0.9), (x, 0.55, 5.2))
        parts.append(cylinder(0.3, 0.35, (x, 0, 5.2), "metal", sides=8, top=0.1))
        parts.append(box((0.7, 0.2, 0.65), (x, 0.5, 5.2), "D9534F", round_=0.06, segments=1))
        parts.append(box((0.7, 0.7, 0.15), (x, 0.95, 4.9), "D9534F", round_=0.06, segments=1, rot=(10, 0, 0)))
        for sx in (-1, 1):
            parts.append(box((0.1, 0.08, 0.55), (x + sx * 0.38, 0.72, 5.2), "metal2"))
    solid("Pole", (0.3, 1.5, 0.3), (-7.5, 0.75, 5.8))
    parts.append(cylinder(0.06, 1.0, (-7.5, 0, 5.8), "metal2", sides=6))
    for i in range(6):  # the striped pole
        parts.append(cylinder(0.1, 0.22, (-7.5, 1.0 + i * 0.22, 5.8), ("red", "white", "blue")[i % 3], sides=8))
    for z in (-3.6, -2.8, -2.0):  # waiting chairs by the left wall
        parts += chair(-7.4, z, "3E7CB1", facing=(1, 0))
    solid("Chairs", (0.7, 1.0, 2.4), (-7.4, 0.5, -2.8))
    parts += plant(7.3, 5.8) + plant(-7.2, -5.7, 0.8)
    return join(parts, "interior_barbers")


def hospital():
    parts = room("offwhite", "CDEBE5", "B5DDD4") + counter("Reception", -5.0, -3.0, 2.8, top="3FA7A0", body="offwhite")
    parts += chair(-5.0, -2.2, "3FA7A0", facing=(0, -1))
    z = BACK - 0.04
    for w, h, t in ((0.3, 1.0, 0.08), (1.0, 0.3, 0.06)):  # the red cross over the beds
        parts.append(box((w, h, t), (0, 2.2, z - t / 2), "red"))
    for x in (-4.5, 4.5):  # two beds, heads to the back wall, with curtains between
        solid("Bed", (1.3, 1.0, 2.4), (x, 0.5, 5.1))
        parts.append(box((1.1, 0.5, 2.2), (x, 0.45, 5.1), "white", round_=0.05, segments=1))
        parts.append(box((1.1, 0.12, 2.2), (x, 0.74, 5.1), "9FD3F5", round_=0.04, segments=1))
        parts.append(box((0.8, 0.15, 0.45), (x, 0.86, 5.9), "white", round_=0.06, segments=1))
        parts.append(box((1.2, 0.9, 0.1), (x, 0.75, 6.25), "metal", round_=0.03, segments=1))
        for sx in (-1, 1):
            for sz in (-1, 1):
                parts.append(cylinder(0.04, 0.2, (x + sx * 0.45, 0, 5.1 + sz * 0.95), "metal2", sides=5))
        for sx in (-1, 1):
            parts.append(box((0.06, 2.0, 2.4), (x + sx * 1.1, 1.2, 5.1), "7FC8C0"))
    solid("Cabinet", (0.6, 1.8, 1.0), (7.4, 0.9, -1.0))
    parts.append(box((0.5, 1.8, 1.0), (7.45, 0.9, -1.0), "white", round_=0.03, segments=1))
    parts.append(box((0.04, 0.5, 0.5), (7.18, 1.2, -1.0), "red"))
    parts += plant(7.3, 5.8, 0.8) + plant(7.2, -5.7, 0.8)
    return join(parts, "interior_hospital")


VIEW = dict(yaw=180, pitch=48)  # from the exit's side, as the game's camera sees the room
MODELS = {"interior_office": (office, VIEW), "interior_shop": (shop, VIEW), "interior_insurance": (insurance, VIEW),
          "interior_barbers": (barbers, VIEW), "interior_hospital": (hospital, VIEW)}

art.run(MODELS)
