"""The town's animals: chick (0.3 tall), goat (0.9) and horse (1.7), rigid-skinned with clips Idle, Walk,
Attack and Eat. They stand on the origin facing +z.

blender -b --factory-startup -P tools/art/animals.py -- [--out DIR] [--preview DIR] [--only NAME]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "common"))

import art  # noqa: E402
from art import add_clip, armature, cylinder, ellipsoid, lathe, material, skin, box  # noqa: E402


def k(t, **turns):
    return (t, turns)


def quadruped(name, s, coat, dark, accent, horns=False):
    """A four-legged animal; s holds its proportions: body centre height and radii, leg spread, neck and
    head placement."""
    mat = material("Main")
    by, (rx, ry, rz) = s["body_y"], s["body_r"]
    leg_top = by - ry * 0.4
    lx, lz = s["leg_x"], s["leg_z"]
    parts = [(ellipsoid((rx, ry, rz), (0, by, 0), coat, mat, sides=10, rings=6), "Body")]
    legs = {"LegFL": (lx, lz), "LegFR": (-lx, lz), "LegBL": (lx, -lz), "LegBR": (-lx, -lz)}
    for bone, (x, z) in legs.items():
        parts.append((cylinder(s["leg_r"], leg_top - s["hoof"], (x, s["hoof"], z), coat, mat, sides=6,
                               top=s["leg_r"] * 1.25, rings=2), bone))
        parts.append((cylinder(s["leg_r"] * 1.05, s["hoof"], (x, 0, z), dark, mat, sides=6), bone))
    ny, nz = s["neck_at"]
    neck_len = s["neck_len"]
    parts.append((cylinder(s["neck_r"], neck_len, (0, ny - 0.1 * neck_len, nz), coat, mat, sides=8,
                           top=s["neck_r"] * 0.8, rot=(s["neck_tilt"], 0, 0)), "Neck"))
    hy, hz = s["head_at"]
    hr = s["head_r"]
    parts.append((ellipsoid(hr, (0, hy, hz), coat, mat, sides=8, rings=5, rot=(s["head_tilt"], 0, 0)), "Head"))
    parts.append((ellipsoid((hr[0] * 0.8, hr[1] * 0.7, hr[2] * 0.35), (0, hy - hr[1] * 0.35, hz + hr[2] * 0.85),
                            accent, mat, sides=8, rings=3, rot=(s["head_tilt"], 0, 0)), "Head"))
    for sx in (1, -1):
        parts.append((ellipsoid((hr[0] * 0.16, hr[0] * 0.2, hr[0] * 0.12),
                                (sx * hr[0] * 0.85, hy + hr[1] * 0.25, hz + hr[2] * 0.35), "ink", mat, 6, 3), "Head"))
        parts.append((ellipsoid((hr[0] * 0.18, hr[1] * 0.45, hr[0] * 0.12),
                                (sx * hr[0] * 0.75, hy + hr[1] * 1.05, hz - hr[2] * 0.3), coat, mat, 5, 3,
                                rot=(0, 0, -sx * 25)), "Head"))
        if horns:
            parts.append((lathe([(0, hr[0] * 0.2), (hr[1] * 1.2, 0.0)], 5, (sx * hr[0] * 0.4, hy + hr[1] * 0.75,
                                                                               hz - hr[2] * 0.35),
                                col="B9A68A", mat=mat, rot=(-35, 0, -sx * 12)), "Head"))
    if horns:
        parts.append((lathe([(0, 0.0), (hr[1] * 0.7, hr[0] * 0.25)], 5, (0, hy - hr[1] * 1.45, hz + hr[2] * 0.45),
                            col="E6E1D3", mat=mat), "Head"))
    if "mane" in s:
        parts.append((box(s["mane"][0], s["mane"][1], dark, mat, rot=(s["neck_tilt"], 0, 0)), "Neck"))
    ty, tz = s["tail_at"]
    parts.append((ellipsoid(s["tail_r"], (0, ty - s["tail_r"][1] * 0.8, tz), dark if "mane" in s else coat, mat,
                            sides=6, rings=3, rot=(-20, 0, 0)), "Tail"))
    bones = [("Root", None, (0, 0, 0)), ("Body", "Root", (0, by, 0)), ("Neck", "Body", (0, ny, nz)),
             ("Head", "Neck", (0, hy - hr[1] * 0.6, hz - hr[2] * 0.5)), ("Tail", "Body", (0, ty, tz))]
    bones += [(b, "Body", (x, leg_top, z)) for b, (x, z) in legs.items()]
    arm = armature(name + "Rig", bones)
    skin(name, arm, [(p, b) for p, b in parts])
    return arm


def quadruped_clips(swing, walk_period, bob):
    # Facing +z: a negative turn about x swings a leg forward; a positive one lowers the neck.
    q = walk_period / 4
    stride = lambda t, s: k(t, LegFL=(-s * swing, 0, 0), LegBR=(-s * swing, 0, 0), LegFR=(s * swing, 0, 0),
                            LegBL=(s * swing, 0, 0), Neck=(3 * s, 0, 0), Tail=(0, 0, 15 * s))
    walk = [stride(0, 1), stride(q, 0), stride(2 * q, -1), stride(3 * q, 0), stride(4 * q, 1)]
    walk_bob = [(t, {"Root": (0, y, 0)}) for t, y in ((0, 0), (q, bob), (2 * q, 0), (3 * q, bob), (4 * q, 0))]
    idle = [k(0), k(0.8, Neck=(-4, 6, 0), Head=(4, 8, 0), Tail=(0, 0, 20)), k(1.6, Tail=(0, 0, -15)),
            k(2.4, Neck=(3, -5, 0), Head=(-3, -6, 0)), k(3.2)]
    eat_down = dict(Neck=(70, 0, 0), Head=(25, 0, 0), LegFL=(-6, 0, 0), LegFR=(-6, 0, 0))
    eat = [k(0, **eat_down), k(0.4, **dict(eat_down, Head=(38, 0, 0))), k(0.8, **eat_down),
           k(1.2, **dict(eat_down, Head=(38, 0, 0), Tail=(0, 0, 20))), k(1.6, **eat_down)]
    return walk, walk_bob, idle, eat


def goat():
    s = dict(body_y=0.5, body_r=(0.2, 0.19, 0.34), leg_x=0.11, leg_z=0.22, leg_r=0.04, hoof=0.06,
             neck_at=(0.6, 0.26), neck_len=0.22, neck_r=0.08, neck_tilt=35, head_at=(0.78, 0.42),
             head_r=(0.09, 0.09, 0.14), head_tilt=30, tail_at=(0.6, -0.33), tail_r=(0.04, 0.07, 0.04))
    arm = quadruped("goat", s, "F4F0E6", "5A4A3E", "E8D8C8", horns=True)
    walk, bob, idle, eat = quadruped_clips(22, 0.8, 0.02)
    add_clip(arm, "Idle", idle)
    add_clip(arm, "Walk", walk, translations=bob)
    add_clip(arm, "Eat", eat)
    # A head butt: rear back, then lunge forward head down.
    add_clip(arm, "Attack", [k(0), k(0.25, Neck=(-15, 0, 0), LegFL=(10, 0, 0), LegFR=(10, 0, 0)),
                             k(0.45, Neck=(45, 0, 0), Head=(25, 0, 0), LegBL=(25, 0, 0), LegBR=(25, 0, 0)),
                             k(0.9)],
             translations=[(0, {"Root": (0, 0, 0)}), (0.25, {"Root": (0, 0.02, -0.08)}),
                           (0.45, {"Root": (0, 0, 0.25)}), (0.9, {"Root": (0, 0, 0)})])


def horse():
    s = dict(body_y=1.08, body_r=(0.3, 0.32, 0.72), leg_x=0.17, leg_z=0.48, leg_r=0.08, hoof=0.1,
             neck_at=(1.22, 0.52), neck_len=0.5, neck_r=0.16, neck_tilt=35, head_at=(1.55, 0.86),
             head_r=(0.12, 0.13, 0.28), head_tilt=40, tail_at=(1.25, -0.68), tail_r=(0.07, 0.3, 0.07),
             mane=((0.06, 0.5, 0.3), (0, 1.45, 0.55)))
    arm = quadruped("horse", s, "A0673A", "3B2A1E", "F4F0E6")
    walk, bob, idle, eat = quadruped_clips(20, 1.1, 0.03)
    add_clip(arm, "Idle", idle)
    add_clip(arm, "Walk", walk, translations=bob)
    add_clip(arm, "Eat", eat)
    # Rears up on its hind legs and kicks out with the front ones.
    rear = dict(Body=(-28, 0, 0), LegBL=(28, 0, 0), LegBR=(28, 0, 0), Neck=(-10, 0, 0), Tail=(30, 0, 0))
    add_clip(arm, "Attack", [k(0), k(0.35, **dict(rear, LegFL=(-40, 0, 0), LegFR=(-10, 0, 0))),
                             k(0.55, **dict(rear, LegFL=(-10, 0, 0), LegFR=(-45, 0, 0))), k(1.1)],
             translations=[(0, {"Root": (0, 0, 0)}), (0.35, {"Root": (0, 0.15, -0.3)}),
                           (0.55, {"Root": (0, 0.15, -0.3)}), (1.1, {"Root": (0, 0, 0)})])


def chick():
    mat = material("Main")
    y = "FFD23F"
    parts = [(ellipsoid((0.1, 0.095, 0.11), (0, 0.125, 0), y, mat, sides=8, rings=5), "Body"),
             (ellipsoid((0.072, 0.072, 0.072), (0, 0.235, 0.045), y, mat, sides=8, rings=5), "Head"),
             (lathe([(0, 0.022), (0.045, 0.0)], 4, (0, 0.225, 0.11), col="F08A24", mat=mat, rot=(90, 0, 0)),
              "Head"),
             (ellipsoid((0.02, 0.03, 0.02), (0, 0.305, 0.03), y, mat, 5, 3, rot=(-20, 0, 0)), "Head")]
    for sx, side in ((1, "L"), (-1, "R")):
        parts.append((ellipsoid((0.012, 0.014, 0.01), (sx * 0.045, 0.25, 0.1), "ink", mat, 5, 3), "Head"))
        parts.append((ellipsoid((0.025, 0.06, 0.075), (sx * 0.095, 0.13, -0.01), "F2C12E", mat, 6, 3,
                                rot=(-15, 0, 0)), "Wing" + side))
        parts.append((cylinder(0.008, 0.05, (sx * 0.04, 0.0, 0.0), "F08A24", mat, sides=4), "Leg" + side))
        parts.append((box((0.035, 0.008, 0.045), (sx * 0.04, 0.004, 0.012), "F08A24", mat), "Leg" + side))
    bones = [("Root", None, (0, 0, 0)), ("Body", "Root", (0, 0.1, 0)), ("Head", "Body", (0, 0.19, 0.03)),
             ("WingL", "Body", (0.09, 0.17, 0)), ("WingR", "Body", (-0.09, 0.17, 0)),
             ("LegL", "Body", (0.04, 0.05, 0)), ("LegR", "Body", (-0.04, 0.05, 0))]
    arm = armature("chickRig", bones)
    art.scale_rig(arm, skin("chick", arm, parts), 0.9)  # 0.3 to the top of the tuft
    add_clip(arm, "Idle", [k(0), k(0.5, Head=(0, 0, 15)), k(1.0, Head=(0, 0, 15)), k(1.5, Head=(0, 0, -10)),
                           k(2.0)])
    q = 0.1
    walk = [k(0, LegL=(-30, 0, 0), LegR=(30, 0, 0)), k(q, Body=(5, 0, 0)), k(2 * q, LegL=(30, 0, 0), LegR=(-30, 0, 0)),
            k(3 * q, Body=(5, 0, 0)), k(4 * q, LegL=(-30, 0, 0), LegR=(30, 0, 0))]
    add_clip(arm, "Walk", walk, translations=[(t, {"Root": (0, h, 0)}) for t, h in
                                              ((0, 0), (q, 0.012), (2 * q, 0), (3 * q, 0.012), (4 * q, 0))])
    peck = dict(Body=(40, 0, 0), Head=(25, 0, 0), LegL=(-40, 0, 0), LegR=(-40, 0, 0))
    add_clip(arm, "Eat", [k(0, **peck), k(0.15, **dict(peck, Head=(45, 0, 0))), k(0.3, **peck),
                          k(0.6, **peck), k(0.75, **dict(peck, Head=(45, 0, 0))), k(0.9, **peck)])
    flap = lambda a: dict(WingL=(0, 0, a), WingR=(0, 0, -a))
    add_clip(arm, "Attack", [k(0), k(0.1, **flap(70)), k(0.2, **dict(flap(10), Head=(40, 0, 0))),
                             k(0.3, **flap(70)), k(0.4, **dict(flap(10), Head=(40, 0, 0))), k(0.6)],
             translations=[(0, {"Root": (0, 0, 0)}), (0.1, {"Root": (0, 0.06, 0.03)}),
                           (0.3, {"Root": (0, 0.06, 0.06)}), (0.6, {"Root": (0, 0, 0)})])


VIEW = dict(yaw=35, pitch=12)
MODELS = {"chick": (chick, VIEW), "goat": (goat, VIEW), "horse": (horse, VIEW)}

art.run(MODELS, animated=True)
