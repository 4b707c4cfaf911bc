#pragma once
// A named animation: per bone, curves of local translation, rotation and scale over time. A bone without
// a curve for a channel keeps its rest value for it. Clips come from model files or from key poses.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ts {

enum class Interpolation { Linear, Step };

template <typename T>
struct AnimationCurve {
    std::vector<float> times;  // seconds, ascending
    std::vector<T> values;     // one per time
    Interpolation interpolation = Interpolation::Linear;

    bool empty() const { return times.empty() || values.size() != times.size(); }
    // Held before the first and after the last key.
    T Sample(float t) const;
};

struct BoneTrack {
    AnimationCurve<Vec3> translation;
    AnimationCurve<Quat> rotation;
    AnimationCurve<Vec3> scale;
};

// The local pose of one bone; channels the clip does not animate are left as given.
struct BonePose {
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
};

// One key pose: every bone's local rotation at a time (bones missing from rotations stay unturned).
struct AnimationKey {
    float time = 0;
    std::vector<Quat> rotations;
};

struct AnimationClip {
    std::string name;
    std::vector<BoneTrack> tracks;  // by bone, in the animator's bone order
    bool loop = false;

    // Pose-to-pose clip turning bones only, for clips written as key poses in code.
    static std::shared_ptr<AnimationClip> FromKeyPoses(std::string name, bool loop, const std::vector<AnimationKey>& keys);

    float Length() const;
    // Time t into the clip: wrapped when looped, clamped to the clip otherwise.
    float WrapTime(float t, bool looped) const;
    // Rotation of bone at time t (wrapped for loops); identity for a bone the clip does not turn.
    Quat Sample(size_t bone, float t) const;
    // Pose of bone at a local time already wrapped by WrapTime: the channels the clip animates
    // overwrite rest, the others keep it.
    BonePose SamplePose(size_t bone, float localTime, const BonePose& rest) const;
};

}  // namespace ts
