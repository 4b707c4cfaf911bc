#pragma once
#include "engine/physics/Joint.h"

namespace ts {

// Turns about axis only, like a knee or an elbow; optional limits in degrees.
class HingeJoint : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    float lowLimit() const { return low_; }
    float highLimit() const { return high_; }
    void SetLimits(float low, float high);
    void ClearLimits();

protected:
    std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                             const btTransform& frameB) override;
    bool AxisIsZ() const override { return true; }

private:
    bool useLimits_ = false;
    float low_ = 0, high_ = 0;
};

}  // namespace ts
