#pragma once
#include "engine/physics/Joint.h"

namespace ts {

// Holds the two bodies in their current relative pose.
class FixedJoint : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                             const btTransform& frameB) override;
};

}  // namespace ts
