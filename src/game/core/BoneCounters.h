#pragma once
// The sixteen bones a fracture can be booked on, in the order they are counted and saved.
#include <array>
#include <cstdint>

#include "game/core/ColliderPart.h"

namespace ts {

enum class eBone : int32_t {
    Head, Neck, Back, Ribs,
    LeftHip, LeftLeg, LeftFoot, LeftShoulder, LeftArm, LeftHand,
    RightHip, RightLeg, RightFoot, RightShoulder, RightArm, RightHand,
    Count
};

constexpr int kBoneCount = static_cast<int>(eBone::Count);

// Names as used in the debug log and as the suffix of the lifetime save keys ("Total" + name).
constexpr std::array<const char*, kBoneCount> kBoneNames = {
    "Head", "Neck", "Back", "Ribs", "LeftHip", "LeftLeg", "LeftFoot", "LeftShoulder",
    "LeftArm", "LeftHand", "RightHip", "RightLeg", "RightFoot", "RightShoulder", "RightArm", "RightHand"};

// Which bone breaks for a hit on a body part, given a draw r in [0, 100).
eBone BoneForPart(ColliderPart part, int r);
bool IsBodyPart(ColliderPart part);

}  // namespace ts
