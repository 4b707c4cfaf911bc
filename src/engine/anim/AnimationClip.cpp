/*
 * Samples keyframed bone animation: curves interpolate between keys, and clips combine a
 * translation, rotation and scale curve per bone. Key times must ascend, since both the key search
 * and the clip length rely on it. Sample wraps the time itself, while SamplePose takes it as
 * given.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace ts {

namespace {
// These overloads let the curve template pick linear blending for vectors and spherical blending
// for rotations.
Vec3 Blend(Vec3 a, Vec3 b, float f) { return Lerp(a, b, f); }
Quat Blend(Quat a, Quat b, float f) { return Slerp(a, b, f); }
}  // namespace

template <typename T>
T AnimationCurve<T>::Sample(float t) const {
    if (empty()) return T{};
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // Finds the first key after t. With keys at 0, 1 and 2, t = 1.25 gives i = 2 and a blend of
    // 0.25 from key 1 to key 2. The early returns above keep both i - 1 and i in range.
    size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const float t0 = times[i - 1], t1 = times[i];
    if (interpolation == Interpolation::Step) return values[i - 1];
    float span = t1 - t0;
    float f = span > 0 ? (t - t0) / span : 1.f;
    return Blend(values[i - 1], values[i], f);
}

// The template's body lives here, so another value type needs its own line here and a Blend
// overload.
template struct AnimationCurve<Vec3>;
template struct AnimationCurve<Quat>;

std::shared_ptr<AnimationClip> AnimationClip::FromKeyPoses(std::string name, bool loop,
                                                           const std::vector<AnimationKey>& keys) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->loop = loop;
    size_t bones = 0;
    for (const AnimationKey& k : keys) bones = std::max(bones, k.rotations.size());
    clip->tracks.resize(bones);
    for (size_t b = 0; b < bones; ++b) {
        AnimationCurve<Quat>& curve = clip->tracks[b].rotation;
        for (const AnimationKey& k : keys) {
            curve.times.push_back(k.time);
            // Poses may list different numbers of bones; a bone that a pose leaves out gets the
            // identity rotation, so each track has one key per pose.
            curve.values.push_back(b < k.rotations.size() ? k.rotations[b] : Quat::Identity());
        }
    }
    return clip;
}

float AnimationClip::Length() const {
    float length = 0;
    for (const BoneTrack& t : tracks)
        for (const std::vector<float>* times : {&t.translation.times, &t.rotation.times, &t.scale.times})
            if (!times->empty()) length = std::max(length, times->back());
    return length;
}

float AnimationClip::WrapTime(float t, bool looped) const {
    float length = Length();
    // Also keeps fmod from dividing by zero.
    if (length <= 0) return 0;
    if (!looped) return std::clamp(t, 0.f, length);
    t = std::fmod(t, length);
    // fmod keeps the sign of t: with length 2, 5 becomes 1, and -0.5 becomes 1.5.
    return t < 0 ? t + length : t;
}

Quat AnimationClip::Sample(size_t bone, float t) const {
    if (bone >= tracks.size() || tracks[bone].rotation.empty()) return Quat::Identity();
    return tracks[bone].rotation.Sample(WrapTime(t, loop));
}

// Channels without keys keep the rest pose. The caller wraps t for looping; otherwise times beyond
// the keys hold the end values.
BonePose AnimationClip::SamplePose(size_t bone, float t, const BonePose& rest) const {
    BonePose pose = rest;
    if (bone >= tracks.size()) return pose;
    const BoneTrack& track = tracks[bone];
    if (!track.translation.empty()) pose.position = track.translation.Sample(t);
    if (!track.rotation.empty()) pose.rotation = track.rotation.Sample(t).Normalized();
    if (!track.scale.empty()) pose.scale = track.scale.Sample(t);
    return pose;
}

}  // namespace ts
