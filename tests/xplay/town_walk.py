#!/usr/bin/env python3
"""Writes tests/xplay/town-walk.xplay, the town walk-through for the xplay tool (a real window on a virtual
X server): python3 tests/xplay/town_walk.py > tests/xplay/town-walk.xplay, then
XPLAY_GAME=build/tumblestack xplay tests/xplay/town-walk.xplay OUTDIR.

The first walk (spawn to the play building) is a joystick drag; then "Tap to walk" is switched on in the
settings and the avatar is walked with taps (clicks) to stop on plates and along the street, and with short
drags (a held finger steers) through doorways and exits. Positions are the town's table
(content/TownPlaces.cpp); the camera model is the town camera's in portrait: above and behind the avatar,
looking down along (0,-12,6) with a 71 degree field of view. The HUD's coordinates (gear, settings rows,
NEXT, the advert's close) are those of a 540x960 window."""
import math

W, H = 540, 960
FOV = 71.0                     # the portrait town camera's vertical field of view
OFFSET = (0.0, 12.0, -6.0)     # camera above and behind the avatar (portrait)
SPEED = 4.86                   # the tap-to-walk agent's speed
SAFE_Y = (310, 680)            # taps stay clear of the HUD and of the tutorial's hint box

out = []
pos = [0.0, 1.0]               # the avatar's (x, z)


def emit(line):
    out.append(line)


def project(x, z):
    fx, fy, fz = -OFFSET[0], -OFFSET[1], -OFFSET[2]
    n = math.sqrt(fx * fx + fy * fy + fz * fz)
    f = (fx / n, fy / n, fz / n)
    right = (1.0, 0.0, 0.0)
    dot = f[1]
    up = (-f[0] * dot, 1.0 - f[1] * dot, -f[2] * dot)
    m = math.sqrt(sum(u * u for u in up))
    up = tuple(u / m for u in up)
    cam = (pos[0] + OFFSET[0], OFFSET[1], pos[1] + OFFSET[2])
    d = (x - cam[0], -cam[1], z - cam[2])
    xc = sum(a * b for a, b in zip(d, right))
    yc = sum(a * b for a, b in zip(d, up))
    zc = sum(a * b for a, b in zip(d, f))
    focal = (H / 2) / math.tan(math.radians(FOV / 2))
    return W / 2 + xc / zc * focal, H / 2 - yc / zc * focal


def tap_to(x, z, note=""):
    """Walks to (x, z) with taps, in legs short enough that every tap lands clear of the HUD."""
    while True:
        px, py = project(x, z)
        if 20 <= px <= W - 20 and SAFE_Y[0] <= py <= SAFE_Y[1]:
            break
        # Too far for one tap: go part of the way first.
        mx, mz = pos[0] + (x - pos[0]) * 0.5, pos[1] + (z - pos[1]) * 0.5
        tap_to(mx, mz)
    dist = math.hypot(x - pos[0], z - pos[1])
    emit("click %d %d%s" % (round(px), round(py), ("   # " + note) if note else ""))
    emit("sleep %.1f" % (dist / SPEED + 0.8))
    pos[0], pos[1] = x, z


def drag(dx, dy, ms, note=""):
    """A joystick drag from the middle of the lower screen (window pixels)."""
    emit("drag 270 600 %d %d %d%s" % (270 + dx, 600 + dy, ms, ("   # " + note) if note else ""))


def settle(seconds=1.0):
    emit("sleep %.1f" % seconds)


DOORS = {  # x of the door, z of the building's front (content/TownPlaces.cpp)
    "office": (-22, 6), "shop": (-11, 11), "play": (0, 14), "barbers": (11, 11.5), "hospital": (22, 6)}
PLATES = {
    "play": (2.5, 6), "mountains": (-2.5, 6), "hire": (-4.5, 6), "stats": (-1.5, 7), "achievements": (1.5, 7),
    "leaderboard": (4.5, 6), "upgrades": (-2.5, 6), "enhancements": (2.5, 6), "hospital": (0, 6), "customise": (0, 6)}
STREET_Z = 4.5
shots = [0]


def shot(name):
    shots[0] += 1
    emit("shot %02d-%s" % (shots[0], name))


def enter(door):
    x, front = DOORS[door]
    if pos[1] > front:  # coming from a doorway further up the street: down to the street first
        tap_to(pos[0], STREET_Z)
    if abs(pos[0] - x) > 0.5:
        tap_to(pos[0], STREET_Z)
        tap_to(x, STREET_Z)
    tap_to(x, front - 1.2, "before the %s's door" % door)
    emit("drag 270 480 270 300 300   # a drag up from the avatar steers it through the door")
    settle(1.5)
    pos[:] = [0.0, 1.0]  # the room's spawn point


def leave(door):
    tap_to(0, 0.3, "before the exit")
    emit("drag 270 480 270 640 300   # a drag down steers it out")
    settle(1.5)
    x, front = DOORS[door]
    pos[:] = [x, front - 1.3]  # in front of the door, clear of its doorway


def plate(name, close=True):
    x, z = PLATES[name]
    tap_to(x, z, "onto the %s plate" % name.upper())
    settle(1.0)
    shot("plate-" + name)
    if close:
        emit("key Escape")
        settle(0.8)


# ---- the walk ----
emit("# The town walk-through, written by tests/xplay/town_walk.py: window 540x960 (portrait) unless resized.")
settle(3)
shot("town")
emit("size 960 540")
settle(1.5)
shot("town-landscape")
emit("size 540 960")
settle(1.5)
drag(0, -300, 1500, "up the path into the play building, with the joystick")
settle(1.5)
pos[:] = [0.0, 1.0]
shot("play-building")
emit("click 493 43   # the gear")
settle(1)
emit("click 404 466   # Tap to walk")
settle(0.5)
shot("settings-tap-to-walk")
emit("click 270 702   # Back")
settle(1)
tap_to(*PLATES["play"], note="onto the PLAY plate: the first jump")
settle(3)
shot("first-launch")
emit("click 270 420   # launch the crew")
settle(12)
shot("first-drop")
settle(20)
shot("first-drop-later")
settle(20)
shot("first-round-over")
emit("click 270 857   # NEXT")
settle(8)   # an advert may come up: its countdown runs, then it closes
shot("after-next")
emit("click 495 45   # close the advert")
settle(1)
pos[:] = [0.0, 1.0]  # back where the jump began: in the play building, at its spawn point

# The tutorial, stage by stage: the mountains, the office, the upgrades shop, the hospital, the barber's.
shot("play-building-mountains-goal")
plate("mountains")
leave("play")
shot("out-of-the-play-building")
enter("office")
shot("office")
for p in ("hire", "stats", "achievements", "leaderboard"):
    plate(p)
leave("office")
enter("shop")
shot("shop")
emit("size 960 540")
settle(1.5)
shot("shop-landscape")
emit("size 540 960")
settle(1.5)
for p in ("upgrades", "enhancements"):
    plate(p)
leave("shop")
enter("hospital")
shot("hospital")
plate("hospital")
leave("hospital")
enter("barbers")
shot("barbers")
plate("customise")
leave("barbers")
shot("town-tutorial-done")
# Last, a drop started from the play building's plate.
enter("play")
plate("play", close=False)
settle(3)
shot("launch")
emit("click 270 420   # launch the crew")
settle(5)
shot("drop")
emit("quit")
print("\n".join(out))
