/*
 * Turns an eBone value into a reference to that bone's own total; callers keep b between 0 and
 * kBoneCount - 1.
 */
#include "game/core/Progress.h"

namespace ts {

int& Progress::TotalBone(eBone b) {
    int* const bones[kBoneCount] = {
        &TotalHead, &TotalNeck, &TotalBack, &TotalRibs, &TotalLeftHip, &TotalLeftLeg, &TotalLeftFoot,
        &TotalLeftShoulder, &TotalLeftArm, &TotalLeftHand, &TotalRightHip, &TotalRightLeg, &TotalRightFoot,
        &TotalRightShoulder, &TotalRightArm, &TotalRightHand};
    return *bones[static_cast<int>(b)];
}

}  // namespace ts
