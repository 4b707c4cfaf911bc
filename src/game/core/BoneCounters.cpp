/*
 * Maps a hit body part and a draw to the bone that breaks, keeping no state. Each part splits
 * between two bones, and the draw decides which.
 */
#include "game/core/BoneCounters.h"

namespace ts {

bool IsBodyPart(ColliderPart part) {
    auto v = static_cast<int32_t>(part);
    // Relies on the body parts having the values from 0 up to Chest; a part added after Chest is
    // not counted.
    return v >= 0 && v <= static_cast<int32_t>(ColliderPart::Chest);
}

eBone BoneForPart(ColliderPart part, int r) {
    // Draws 0 to 50 take the first bone, 51 to 99 the second: 51 chances against 49.
    bool low = r < 51;
    switch (part) {
        case ColliderPart::LeftArmLower: return low ? eBone::LeftArm : eBone::LeftHand;
        case ColliderPart::RightArmLower: return low ? eBone::RightArm : eBone::RightHand;
        case ColliderPart::LeftArmUpper: return low ? eBone::LeftArm : eBone::LeftShoulder;
        case ColliderPart::RightArmUpper: return low ? eBone::RightArm : eBone::RightShoulder;
        case ColliderPart::LeftLegLower: return low ? eBone::LeftLeg : eBone::LeftFoot;
        case ColliderPart::RightLegLower: return low ? eBone::RightLeg : eBone::RightFoot;
        case ColliderPart::LeftLegUpper: return low ? eBone::LeftLeg : eBone::LeftHip;
        case ColliderPart::RightLegUpper: return low ? eBone::RightLeg : eBone::RightHip;
        case ColliderPart::Head: return r < 71 ? eBone::Head : eBone::Neck;
        case ColliderPart::Chest: return low ? eBone::Ribs : eBone::Back;
    }
    // Not a real bone: Count is one past the last index of kBoneNames, so check for it before
    // indexing.
    return eBone::Count;
}

}  // namespace ts
