/*
 * Builds four gesture clips from hand-written key poses and hands them out as one shared,
 * unchanging list. Each pose starts with all ten bones at rest and turns only those it names, and
 * the poses of a clip are joined into an animation with its name and loop flag. The list is made
 * on the first request and reused afterwards; its order matters, because the first clip serves as
 * the default.
 */
#include "content/CrewAnimations.h"

#include <initializer_list>
#include <utility>

namespace ts {

namespace {
// Bone slots below the pelvis, in the template's part order minus the root.
enum Bone { Chest, Head, LUpperArm, LLowerArm, RUpperArm, RLowerArm, LUpperLeg, LLowerLeg, RUpperLeg, RLowerLeg, kBones };

using Turn = std::pair<Bone, Vec3>;  // Euler angles in degrees

// A bone left out of turns is at rest in this pose; it does not keep its turn from the previous
// key. If a bone is listed twice, the later turn wins.
AnimationKey Key(float time, std::initializer_list<Turn> turns) {
    AnimationKey k;
    k.time = time;
    k.rotations.assign(kBones, Quat::Identity());
    for (const Turn& t : turns) k.rotations[t.first] = Quat::Euler(t.second);
    return k;
}

std::shared_ptr<const AnimationClip> Clip(const char* name, bool loop, std::vector<AnimationKey> keys) {
    return AnimationClip::FromKeyPoses(name, loop, keys);
}

// The doll faces -z: its left is +x. Raising an arm sideways turns it about z (+ for the left arm).
std::vector<std::shared_ptr<const AnimationClip>> Build() {
    std::vector<std::shared_ptr<const AnimationClip>> out;
    // The first and last poses are equal, so the loop restarts without a jump; in between, the
    // arms drift from 6 to 9 degrees and back.
    out.push_back(Clip("Idle", true,
                       {Key(0, {{LUpperArm, {0, 0, 6}}, {RUpperArm, {0, 0, -6}}}),
                        Key(1.2f, {{Chest, {-3, 0, 0}}, {Head, {4, 0, 0}}, {LUpperArm, {0, 0, 9}}, {RUpperArm, {0, 0, -9}}}),
                        Key(2.4f, {{LUpperArm, {0, 0, 6}}, {RUpperArm, {0, 0, -6}}})}));
    // The upper arm holds at -150 while the forearm swings between -20 and 25. The clip begins and
    // ends at rest, so it joins cleanly with a standing pose.
    out.push_back(Clip("Wave", false,
                       {Key(0, {}),
                        Key(0.3f, {{RUpperArm, {0, 0, -150}}, {RLowerArm, {0, 0, -20}}, {Head, {0, -10, 0}}}),
                        Key(0.6f, {{RUpperArm, {0, 0, -150}}, {RLowerArm, {0, 0, 25}}, {Head, {0, -10, 0}}}),
                        Key(0.9f, {{RUpperArm, {0, 0, -150}}, {RLowerArm, {0, 0, -20}}, {Head, {0, -10, 0}}}),
                        Key(1.2f, {{RUpperArm, {0, 0, -150}}, {RLowerArm, {0, 0, 25}}, {Head, {0, -10, 0}}}),
                        Key(1.6f, {})}));
    // The legs alternate: the left one lifts at 0.3 s, is back at rest by 0.6 s because that key
    // omits it, and the right one lifts at 0.9 s.
    out.push_back(Clip("Cheer1", false,
                       {Key(0, {}),
                        Key(0.3f, {{LUpperArm, {0, 0, 160}}, {RUpperArm, {0, 0, -160}}, {Head, {-15, 0, 0}},
                                   {LUpperLeg, {20, 0, 0}}, {LLowerLeg, {-30, 0, 0}}}),
                        Key(0.6f, {{LUpperArm, {0, 0, 150}}, {RUpperArm, {0, 0, -150}}, {Head, {-10, 0, 0}}}),
                        Key(0.9f, {{LUpperArm, {0, 0, 160}}, {RUpperArm, {0, 0, -160}}, {Head, {-15, 0, 0}},
                                   {RUpperLeg, {20, 0, 0}}, {RLowerLeg, {-30, 0, 0}}}),
                        Key(1.4f, {})}));
    // Two pumps: arms folded at 0.25 and 0.75 s, thrown up at 0.5 and 1.0 s, with the chest
    // tipping 5 degrees one way and then the other.
    out.push_back(Clip("Cheer2", false,
                       {Key(0, {}),
                        Key(0.25f, {{LUpperArm, {60, 0, 30}}, {LLowerArm, {110, 0, 0}}, {RUpperArm, {60, 0, -30}},
                                    {RLowerArm, {110, 0, 0}}, {Chest, {5, 0, 0}}}),
                        Key(0.5f, {{LUpperArm, {0, 0, 150}}, {RUpperArm, {0, 0, -150}}, {Chest, {-5, 0, 0}}}),
                        Key(0.75f, {{LUpperArm, {60, 0, 30}}, {LLowerArm, {110, 0, 0}}, {RUpperArm, {60, 0, -30}},
                                    {RLowerArm, {110, 0, 0}}, {Chest, {5, 0, 0}}}),
                        Key(1.0f, {{LUpperArm, {0, 0, 150}}, {RUpperArm, {0, 0, -150}}, {Chest, {-5, 0, 0}}}),
                        Key(1.4f, {})}));
    return out;
}
}  // namespace

const std::vector<std::shared_ptr<const AnimationClip>>& CrewAnimations::Clips() {
    static const std::vector<std::shared_ptr<const AnimationClip>> clips = Build();
    return clips;
}

}  // namespace ts
