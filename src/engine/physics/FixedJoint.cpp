/*
 * Hands both bodies and their joint frames to Bullet's fixed constraint, which locks all six
 * degrees of freedom; the caller owns the result.
 */
#include "engine/physics/FixedJoint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <btBulletDynamicsCommon.h>

namespace ts {

std::unique_ptr<btTypedConstraint> FixedJoint::Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                     const btTransform& frameB) {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace ts
