"""The game's people: one rounded body on the rag doll's eleven bones, dressed per model.

The body is built facing -z (the crew's rag doll faces -z, its left is +x). Models that face +z are turned
round at the end, and their clips turned with them.
"""
import math

import bpy
from mathutils import Matrix

from art import (G, armature, ellipsoid, lathe, box, material, skin, surface_point, torus, cylinder, join,
                 add_clip, turned_clips, turned_offsets)

# The rag doll's parts: name, parent, joint position in the standing pose (the game's frame, metres).
BONES = [
    ("Pelvis", None, (0, 0, 0)),
    ("Chest", "Pelvis", (0, 1.05, 0)),
    ("Head", "Chest", (0, 1.52, 0)),
    ("LeftArmUpper", "Chest", (0.25, 1.47, 0)),
    ("LeftArmLower", "LeftArmUpper", (0.25, 1.17, 0)),
    ("RightArmUpper", "Chest", (-0.25, 1.47, 0)),
    ("RightArmLower", "RightArmUpper", (-0.25, 1.17, 0)),
    ("LeftLegUpper", "Pelvis", (0.1, 0.88, 0)),
    ("LeftLegLower", "LeftLegUpper", (0.1, 0.45, 0)),
    ("RightLegUpper", "Pelvis", (-0.1, 0.88, 0)),
    ("RightLegLower", "RightLegUpper", (-0.1, 0.45, 0)),
]

HEAD_C = 1.625
HEAD_R = (0.165, 0.175, 0.16)


class Outfit:
    def __init__(self, shirt="white", trousers="3B4A66", shoes="3A2A22", skin_="skin", hair="hair",
                 hair_style="short", hat=None, tie=None, tint=True, sleeves="short"):
        self.shirt, self.trousers, self.shoes, self.skin = shirt, trousers, shoes, skin_
        self.hair, self.hair_style, self.hat, self.tie, self.tint, self.sleeves = (
            hair, hair_style, hat, tie, tint, sleeves)


def build(name, outfit, coarse=False):
    """Returns (armature object, body object) standing at the origin, facing -z.

    coarse builds the far-away stand-in: the same silhouette and colours on the same bones with a third
    of the faces, and no face features (the detailed model's face is drawn over it).
    """
    body_mat = material("Body")
    face_mat = material("Face", "ink")
    cloth_mat = material("Tint") if outfit.tint else body_mat
    shirt = "white" if outfit.tint else outfit.shirt
    parts = []

    def n(full, low):
        return low if coarse else full

    def profile(points):
        # The coarse level keeps a profile's ends and its widest point.
        if not coarse or len(points) <= 3:
            return points
        widest = max(range(1, len(points) - 1), key=lambda i: points[i][1])
        return [points[0], points[widest], points[-1]]

    def add(obj, bone):
        parts.append((obj, bone))
        return obj

    # Head: a big rounded ball with ears, nose, dot eyes, a smile and rosy cheeks.
    head = add(ellipsoid(HEAD_R, (0, HEAD_C, 0), outfit.skin, body_mat, sides=n(12, 8), rings=n(7, 5)), "Head")
    if not coarse:
        for sx in (1, -1):
            add(ellipsoid((0.03, 0.045, 0.03), (sx * 0.162, HEAD_C - 0.005, 0.01), outfit.skin, body_mat, 6, 4),
                "Head")
        front = lambda x, y: surface_point(head, x, y)[2]
        add(ellipsoid((0.026, 0.02, 0.02), (0, HEAD_C - 0.02, front(0, HEAD_C - 0.02) + 0.004), outfit.skin,
                      body_mat, 6, 4), "Head")
        for sx in (1, -1):
            x, y = sx * 0.062, HEAD_C + 0.025
            add(ellipsoid((0.021, 0.03, 0.012), (x, y, front(x, y) + 0.004), "ink", face_mat, 6, 4), "Head")
            x, y = sx * 0.105, HEAD_C - 0.035
            add(ellipsoid((0.028, 0.018, 0.01), (x, y, front(x, y) + 0.006), "blush", body_mat, 6, 3), "Head")
        my = HEAD_C - 0.085
        add(torus(0.04, 0.011, (0, my + 0.04, front(0, my) + 0.008), "ink", face_mat, sides=6, minor_sides=4,
                  rot=(-90, 0, 0), arc=130, start=25), "Head")
    hair(add, outfit, body_mat, coarse)

    # Torso: a round shirt; a belt and trousers below it.
    torso = n([(1.03, 0.165), (1.14, 0.19), (1.28, 0.195), (1.40, 0.185), (1.48, 0.16), (1.53, 0.1), (1.545, 0.0)],
              [(1.03, 0.165), (1.28, 0.195), (1.48, 0.16), (1.545, 0.0)])
    add(lathe(torso, n(10, 7), scale=(1, 1, 0.72), col=shirt, mat=cloth_mat), "Chest")
    if outfit.tie:
        add(box((0.05, 0.2, 0.02), (0, 1.36, -0.128), outfit.tie, body_mat, rot=(8, 0, 0)), "Chest")
        add(box((0.1, 0.3, 0.02), (0, 1.38, -0.121), "white", body_mat, rot=(8, 0, 0)), "Chest")
    add(lathe([(1.02, 0.172), (1.06, 0.172)], n(10, 7), scale=(1, 1, 0.66), col="4A3426", mat=body_mat), "Pelvis")
    add(lathe(profile([(0.83, 0.15), (0.9, 0.172), (1.02, 0.17)]), n(10, 7), scale=(1, 1, 0.66),
              col=outfit.trousers, mat=body_mat), "Pelvis")

    # Arms: sleeves over the upper arms, bare forearms and round hands.
    for side, sx in (("Left", 1), ("Right", -1)):
        x = sx * 0.25
        sleeve_col = shirt
        add(lathe(profile([(1.16, 0.054), (1.3, 0.06), (1.42, 0.064), (1.47, 0.05), (1.495, 0.0)]), n(8, 5),
                  (x - sx * 0.01, 0, 0), col=sleeve_col, mat=cloth_mat), side + "ArmUpper")
        fore = sleeve_col if outfit.sleeves == "long" else outfit.skin
        fore_mat = cloth_mat if outfit.sleeves == "long" else body_mat
        add(lathe(profile([(0.86, 0.044), (0.97, 0.046), (1.08, 0.05), (1.19, 0.05)]), n(8, 5), (x, 0, 0),
                  col=fore, mat=fore_mat), side + "ArmLower")
        add(ellipsoid((0.055, 0.062, 0.05), (x, 0.815, 0), outfit.skin, body_mat, n(8, 5), n(4, 3)),
            side + "ArmLower")
        # Legs: trousers down to the ankle, rounded shoes pointing forward.
        x = sx * 0.1
        add(lathe(profile([(0.43, 0.076), (0.58, 0.08), (0.74, 0.086), (0.9, 0.088)]), n(8, 6), (x, 0, 0),
                  col=outfit.trousers, mat=body_mat), side + "LegUpper")
        add(lathe(profile([(0.06, 0.062), (0.18, 0.066), (0.32, 0.072), (0.46, 0.076)]), n(8, 6), (x, 0, 0),
                  col=outfit.trousers, mat=body_mat), side + "LegLower")
        add(box((0.12, 0.085, 0.23), (x, 0.042, -0.045), outfit.shoes, body_mat, round_=n(0.035, 0.0), segments=1),
            side + "LegLower")
    if outfit.hat:
        hat(add, outfit, body_mat)

    arm = armature(name + "Rig", BONES)
    body = skin(name, arm, parts)
    return arm, body


def hair(add, outfit, mat, coarse=False):
    c = outfit.hair
    if outfit.hair_style == "none":
        return
    # A cap over the crown, tipped back so the forehead shows, and a tuft on top.
    r = (HEAD_R[0] + 0.014, HEAD_R[1] + 0.012, HEAD_R[2] + 0.016)
    add(ellipsoid(r, (0, HEAD_C, 0.004), c, mat, sides=8 if coarse else 12, rings=3 if coarse else 4, rot=(24, 0, 0),
                  cut=(0.1, 1.0)), "Head")
    if outfit.hair_style == "short" and not outfit.hat:
        add(ellipsoid((0.1, 0.035, 0.06), (0.05, HEAD_C + 0.135, -0.12), c, mat, 5 if coarse else 6,
                      2 if coarse else 3, rot=(35, 0, -20)), "Head")
    elif outfit.hair_style == "long":
        add(ellipsoid((0.18, 0.16, 0.09), (0, HEAD_C - 0.04, 0.1), c, mat, 10, 5), "Head")
    elif outfit.hair_style == "bun":
        add(ellipsoid((0.07, 0.065, 0.07), (0, HEAD_C + 0.13, 0.12), c, mat, 8, 4), "Head")


def hat(add, outfit, mat):
    if outfit.hat == "top":
        add(cylinder(0.24, 0.025, (0, HEAD_C + 0.12, 0.0), "222228", mat, 12, rot=(-8, 0, 0)), "Head")
        add(cylinder(0.13, 0.19, (0, HEAD_C + 0.13, 0.005), "222228", mat, 12, rot=(-8, 0, 0), top=0.14), "Head")
        add(cylinder(0.133, 0.04, (0, HEAD_C + 0.14, 0.006), "D9534F", mat, 12, rot=(-8, 0, 0)), "Head")
    elif outfit.hat == "cap":
        add(ellipsoid((0.175, 0.1, 0.17), (0, HEAD_C + 0.08, 0), outfit.shirt, mat, 10, 4, cut=(0, 1)), "Head")
        add(box((0.2, 0.02, 0.14), (0, HEAD_C + 0.085, -0.2), outfit.shirt, mat, rot=(-8, 0, 0)), "Head")


def turn_around(arm, body):
    """Turns the model to face +z; bones keep pointing up with no roll, so clips must be turned too."""
    half = Matrix.Rotation(math.pi, 4, "Z")
    body.data.transform(half)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode="EDIT")
    for b in arm.data.edit_bones:
        b.head = half @ b.head
        b.tail = half @ b.tail
        b.roll = 0.0
    bpy.ops.object.mode_set(mode="OBJECT")


# --- clips, written for a body facing -z: +x turns swing a limb forward, + z raises the left arm sideways ---
ARMS_DOWN = {"LeftArmUpper": (0, 0, 6), "RightArmUpper": (0, 0, -6)}


def k(t, **turns):
    d = dict()
    for name, r in turns.items():
        d[name] = r
    return (t, d)


CREW_CLIPS = {
    "Idle": [k(0, LeftArmUpper=(0, 0, 6), RightArmUpper=(0, 0, -6)),
             k(1.2, Chest=(-3, 0, 0), Head=(4, 0, 0), LeftArmUpper=(0, 0, 9), RightArmUpper=(0, 0, -9)),
             k(2.4, LeftArmUpper=(0, 0, 6), RightArmUpper=(0, 0, -6))],
    "Wave": [k(0),
             k(0.3, RightArmUpper=(0, 0, -150), RightArmLower=(0, 0, -20), Head=(0, -10, 0)),
             k(0.6, RightArmUpper=(0, 0, -150), RightArmLower=(0, 0, 25), Head=(0, -10, 0)),
             k(0.9, RightArmUpper=(0, 0, -150), RightArmLower=(0, 0, -20), Head=(0, -10, 0)),
             k(1.2, RightArmUpper=(0, 0, -150), RightArmLower=(0, 0, 25), Head=(0, -10, 0)),
             k(1.6)],
    "Cheer1": [k(0),
               k(0.3, LeftArmUpper=(0, 0, 160), RightArmUpper=(0, 0, -160), Head=(-15, 0, 0),
                 LeftLegUpper=(20, 0, 0), LeftLegLower=(-30, 0, 0)),
               k(0.6, LeftArmUpper=(0, 0, 150), RightArmUpper=(0, 0, -150), Head=(-10, 0, 0)),
               k(0.9, LeftArmUpper=(0, 0, 160), RightArmUpper=(0, 0, -160), Head=(-15, 0, 0),
                 RightLegUpper=(20, 0, 0), RightLegLower=(-30, 0, 0)),
               k(1.4)],
    "Cheer2": [k(0),
               k(0.25, LeftArmUpper=(60, 0, 30), LeftArmLower=(110, 0, 0), RightArmUpper=(60, 0, -30),
                 RightArmLower=(110, 0, 0), Chest=(5, 0, 0)),
               k(0.5, LeftArmUpper=(0, 0, 150), RightArmUpper=(0, 0, -150), Chest=(-5, 0, 0)),
               k(0.75, LeftArmUpper=(60, 0, 30), LeftArmLower=(110, 0, 0), RightArmUpper=(60, 0, -30),
                 RightArmLower=(110, 0, 0), Chest=(5, 0, 0)),
               k(1.0, LeftArmUpper=(0, 0, 150), RightArmUpper=(0, 0, -150), Chest=(-5, 0, 0)),
               k(1.4)],
}


def stride(period, leg, knee, arm, elbow, lean):
    """A walking or running cycle: legs and arms swing opposite, the back knee bends, the body leans."""
    def pose(t, s):
        return k(t, Chest=(-lean, 0, 0), Head=(lean * 0.5, 0, 0),
                 LeftLegUpper=(s * leg, 0, 0), LeftLegLower=(-knee * (1 if s < 0 else 0.15), 0, 0),
                 RightLegUpper=(-s * leg, 0, 0), RightLegLower=(-knee * (1 if s > 0 else 0.15), 0, 0),
                 LeftArmUpper=(-s * arm, 0, 7), LeftArmLower=(elbow, 0, 0),
                 RightArmUpper=(s * arm, 0, -7), RightArmLower=(elbow, 0, 0))

    def passing(t, s):
        return k(t, Chest=(-lean, 0, 0), Head=(lean * 0.5, 0, 0),
                 LeftLegUpper=(s * leg * 0.3, 0, 0), LeftLegLower=(-knee * (0.2 if s > 0 else 1.1), 0, 0),
                 RightLegUpper=(-s * leg * 0.3, 0, 0), RightLegLower=(-knee * (1.1 if s > 0 else 0.2), 0, 0),
                 LeftArmUpper=(0, 0, 7), LeftArmLower=(elbow, 0, 0),
                 RightArmUpper=(0, 0, -7), RightArmLower=(elbow, 0, 0))
    q = period / 4
    keys = [pose(0, 1), passing(q, -1), pose(2 * q, -1), passing(3 * q, 1), pose(4 * q, 1)]
    return keys


def bob(period, height):
    q = period / 4
    return [(t, {"Pelvis": (0, dy, 0)}) for t, dy in ((0, 0), (q, height), (2 * q, 0), (3 * q, height), (4 * q, 0))]


SIT = {"LeftLegUpper": (88, 0, 2), "RightLegUpper": (88, 0, -2), "LeftLegLower": (-88, 0, 0),
       "RightLegLower": (-88, 0, 0), "LeftArmUpper": (35, 0, 6), "RightArmUpper": (35, 0, -6),
       "LeftArmLower": (40, 0, 0), "RightArmLower": (40, 0, 0)}

TOWN_CLIPS = {
    "Idle": (CREW_CLIPS["Idle"], None),
    "Walk": (stride(1.0, 24, 40, 22, 12, 3), bob(1.0, 0.025)),
    "Run": (stride(0.6, 42, 85, 45, 70, 10), bob(0.6, 0.05)),
    "Wave": (CREW_CLIPS["Wave"][:-1] + [k(1.5, RightArmUpper=(0, 0, -150), RightArmLower=(0, 0, -20),
                                          Head=(0, -10, 0))], None),
    "Sit": ([k(0, **SIT), k(1.5, **dict(SIT, Chest=(-3, 0, 0), Head=(4, 0, 0))), k(3.0, **SIT)],
            [(0, {"Pelvis": (0, -0.4, 0)}), (3.0, {"Pelvis": (0, -0.4, 0)})]),
}


def add_clips(arm, clips, facing_plus_z):
    for name, (keys, offsets) in clips.items():
        if facing_plus_z:
            keys = turned_clips(keys)
            offsets = turned_offsets(offsets) if offsets else None
        add_clip(arm, name, keys, translations=offsets)
