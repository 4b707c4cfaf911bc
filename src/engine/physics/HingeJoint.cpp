/*
 * Stores the hinge's limits in degrees and converts them to radians only in Build; both setters
 * finish with SettingsChanged.
 */
#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <utility>

namespace ts {

void HingeJoint::SetLimits(float low, float high) {
    // Bullet reads low above high as no limit, so (90, -10) must become -10 to 90 to limit
    // anything.
    if (low > high) std::swap(low, high);
    useLimits_ = true;
    low_ = Clamp(low, -180.f, 180.f);
    high_ = Clamp(high, -180.f, 180.f);
    SettingsChanged();
}

void HingeJoint::ClearLimits() {
    useLimits_ = false;
    SettingsChanged();
}

std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                     const btTransform& frameB) {
    auto c = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
    if (useLimits_) c->setLimit(low_ * kDeg2Rad, high_ * kDeg2Rad);
    return c;
}

}  // namespace ts
