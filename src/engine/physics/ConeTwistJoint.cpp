#include "engine/physics/ConeTwistJoint.h"

#include "engine/physics/ConeTwistConstraint.h"

namespace ts {

void ConeTwistJoint::SetLimits(float swing1, float swing2, float twist) {
    swing1_ = Clamp(swing1, 0.f, 180.f);
    swing2_ = Clamp(swing2, 0.f, 180.f);
    twist_ = Clamp(twist, 0.f, 180.f);
    SettingsChanged();
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                         const btTransform& frameB) {
    auto c = std::make_unique<ConeTwistConstraint>(a, b, frameA, frameB);
    // Bullet twists about the frame's x, swings (span 1) about its z and (span 2) about its y.
    c->setLimit(swing1_ * kDeg2Rad, swing2_ * kDeg2Rad, twist_ * kDeg2Rad);
    c->SetLimitReach(kLimitReach);
    return c;
}

}  // namespace ts
