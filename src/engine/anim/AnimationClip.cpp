#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace ts {

namespace {
Quat BoneAt(const AnimationKey& k, size_t bone) {
    return bone < k.rotations.size() ? k.rotations[bone] : Quat::Identity();
}
}  // namespace

Quat AnimationClip::Sample(size_t bone, float t) const {
    if (keys.empty()) return Quat::Identity();
    float length = Length();
    if (loop && length > 0) {
        t = std::fmod(t, length);
        if (t < 0) t += length;
    }
    if (t <= keys.front().time) return BoneAt(keys.front(), bone);
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& b = keys[i];
        if (t > b.time) continue;
        const AnimationKey& a = keys[i - 1];
        float span = b.time - a.time;
        float f = span > 0 ? (t - a.time) / span : 1.f;
        return Slerp(BoneAt(a, bone), BoneAt(b, bone), f);
    }
    return BoneAt(keys.back(), bone);
}

}  // namespace ts
