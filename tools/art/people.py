"""The crew member, the avatar and the townsperson: one body style on the rag doll's bones.

blender -b --factory-startup -P tools/art/people.py -- [--out DIR] [--preview DIR] [--only crew]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "common"))

import art  # noqa: E402
import person  # noqa: E402

MODELS = {
    # Clothes tinted by the member's colour; blood is painted on the body's vertex colours at run time.
    "crew": (person.Outfit(), False, person.CREW_CLIPS, None),
    # The crew member as the game draws it far away and in shadows: same bones and colours, a third of the faces.
    "crew_lod": (person.Outfit(), False, None, None),
    # The mogul: a navy suit, a gold tie and a top hat.
    "avatar": (person.Outfit(shirt="2E3F66", trousers="27324F", shoes="1E1E22", tint=False, sleeves="long",
                             hat="top", tie="gold", hair="hair2"), True, None, ["Idle", "Run"]),
    # Townsfolk: tinted shirts per instance, long hair tied back, a warmer skin tone.
    "townsperson": (person.Outfit(trousers="5C4A3A", skin_="skin2", hair="hair3", hair_style="bun"), True, None,
                    ["Idle", "Walk", "Run", "Wave", "Sit"]),
}


def make(name, opts):
    outfit, plus_z, crew_clips, town_clips = MODELS[name]
    art.reset()
    arm, body = person.build(name, outfit, coarse=name.endswith("_lod"))
    if plus_z:
        person.turn_around(arm, body)
    clips = {c: ([kf for kf in person.CREW_CLIPS[c]], None) for c in crew_clips} if crew_clips else \
        {c: person.TOWN_CLIPS[c] for c in town_clips or []}
    person.add_clips(arm, clips, plus_z)
    art.export(os.path.join(opts["out"], name + ".glb"), animated=True)
    if opts["preview"] and clips:
        pose = (arm, "Cheer2", 0.5) if name == "crew" else (arm, "Run", 0.15) if name == "avatar" else (arm, "Wave", 0.3)
        art.preview(os.path.join(opts["preview"], name + ".png"), yaw=200 if not plus_z else 20, pitch=12, pose=pose,
                    tint="E8573C" if name == "crew" else "4FA3E0")


def main():
    opts = art.args()
    for name in MODELS:
        if opts["only"] in (None, name):
            make(name, opts)


main()
