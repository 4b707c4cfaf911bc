#pragma once
#include "engine/physics/Joint.h"

namespace ts {

// A ball joint with a cone limit: twist about axis, swing1 about swingAxis, swing2 about the third
// axis. Limits are half-angles in degrees, as a shoulder or hip needs.
class ConeTwistJoint : public Joint {
public:
    // How far short of a limit (radians) the joint starts to hold it: a limb slumped on its limit would
    // otherwise stand just short of it every few steps, go unheld for a step and bounce, and never sleep.
    static constexpr float kLimitReach = 0.05f;

    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    float twistLimit() const { return twist_; }
    void SetLimits(float swing1, float swing2, float twist);

protected:
    std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                             const btTransform& frameB) override;

private:
    float swing1_ = 45.f, swing2_ = 45.f, twist_ = 45.f;
};

}  // namespace ts
