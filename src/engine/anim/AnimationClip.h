#pragma once
// A pose-to-pose animation: key poses at times, each giving every bone's local rotation.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ts {

struct AnimationKey {
    float time = 0;                // seconds from the clip's start
    std::vector<Quat> rotations;   // one per bone, in the animator's bone order
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationKey> keys;  // in time order
    bool loop = false;

    float Length() const { return keys.empty() ? 0.f : keys.back().time; }
    // Rotation of bone at time t (wrapped for loops, held at the end otherwise).
    Quat Sample(size_t bone, float t) const;
};

}  // namespace ts
