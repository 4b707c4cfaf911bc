/*
The iteration loops are adapted from Bullet 3.24's btSequentialImpulseConstraintSolver.cpp
(solveSingleIteration, solveGroupCacheFriendlySplitImpulseIterations, convertJoints, convertJoint); altered:
only the modes without random order or interleaved friction, rows solved inline, the old-style joint pass
left out; in the joint set-up what is the same for all of a joint's rows is worked out once, and each
row's inverse-inertia products once.

Bullet Continuous Collision Detection and Physics Library
Copyright (c) 2003-2006 Erwin Coumans  https://bulletphysics.org

This software is provided 'as-is', without any express or implied warranty.
In no event will the authors be held liable for any damages arising from the use of this software.
Permission is granted to anyone to use this software for any purpose,
including commercial applications, and to alter it and redistribute it freely,
subject to the following restrictions:

1. The origin of this software must not be misrepresented; you must not claim that you wrote the original software. If you use this software in a product, an acknowledgment in the product documentation would be appreciated but is not required.
2. Altered source versions must be plainly marked as such, and must not be misrepresented as being the original software.
3. This notice may not be removed or altered from any source distribution.
*/
#include "engine/physics/ImpulseSolver.h"

#include <cstring>

#include "engine/physics/ImpulseRow.h"

namespace ts {

namespace {

constexpr int kOwnLoopExcludes = SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS;

// The friction limits follow the normal impulse of the contact the row belongs to.
bool TakeFrictionLimits(btSolverConstraint& row, btScalar normalImpulse, btScalar cap) {
    if (!(normalImpulse > btScalar(0))) return false;
    btScalar magnitude = row.m_friction * normalImpulse;
    if (magnitude > cap) magnitude = cap;
    row.m_lowerLimit = -magnitude;
    row.m_upperLimit = magnitude;
    return true;
}

}  // namespace

btScalar ImpulseSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                             btPersistentManifold** manifolds, int numManifolds,
                                             btTypedConstraint** joints, int numJoints,
                                             const btContactSolverInfo& info, btIDebugDraw* drawer) {
    if (info.m_solverMode & kOwnLoopExcludes) {
        return btSequentialImpulseConstraintSolver::solveSingleIteration(
            iteration, bodies, numBodies, manifolds, numManifolds, joints, numJoints, info, drawer);
    }
    btScalar residual = 0.f;
    btSolverBody* solverBodies = m_tmpSolverBodyPool.size() ? &m_tmpSolverBodyPool[0] : nullptr;
    auto keep = [&residual](btScalar r) { residual = btMax(residual, r * r); };

    const int numJointRows = m_tmpSolverNonContactConstraintPool.size();
    for (int j = 0; j < numJointRows; ++j) {
        btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]];
        if (iteration < row.m_overrideNumSolverIterations)
            keep(ImpulseRow::Generic(solverBodies[row.m_solverBodyIdA], solverBodies[row.m_solverBodyIdB], row));
    }
    if (iteration >= info.m_numIterations) return residual;

    // Bullet asks every joint here to solve itself the old way; in 3.24 none does (the cone twist
    // could, but its switch for it is private and off), so that pass is left out.

    const int numContacts = m_tmpSolverContactConstraintPool.size();
    for (int j = 0; j < numContacts; ++j) {
        const btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
        keep(ImpulseRow::LowerLimit(solverBodies[row.m_solverBodyIdA], solverBodies[row.m_solverBodyIdB], row));
    }
    const int numFriction = m_tmpSolverContactFrictionConstraintPool.size();
    for (int j = 0; j < numFriction; ++j) {
        btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
        btScalar normal = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
        if (TakeFrictionLimits(row, normal, SIMD_INFINITY))
            keep(ImpulseRow::Generic(solverBodies[row.m_solverBodyIdA], solverBodies[row.m_solverBodyIdB], row));
    }
    const int numRolling = m_tmpSolverContactRollingFrictionConstraintPool.size();
    for (int j = 0; j < numRolling; ++j) {
        btSolverConstraint& row = m_tmpSolverContactRollingFrictionConstraintPool[j];
        btScalar normal = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
        if (TakeFrictionLimits(row, normal, row.m_friction))
            keep(ImpulseRow::Generic(solverBodies[row.m_solverBodyIdA], solverBodies[row.m_solverBodyIdB], row));
    }
    return residual;
}

void ImpulseSolver::solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** /*bodies*/, int /*numBodies*/,
                                                                  btPersistentManifold** /*manifolds*/,
                                                                  int /*numManifolds*/,
                                                                  btTypedConstraint** /*joints*/, int /*numJoints*/,
                                                                  const btContactSolverInfo& info,
                                                                  btIDebugDraw* /*drawer*/) {
    if (!info.m_splitImpulse) return;
    btSolverBody* solverBodies = m_tmpSolverBodyPool.size() ? &m_tmpSolverBodyPool[0] : nullptr;
    const int numContacts = m_tmpSolverContactConstraintPool.size();
    for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
        btScalar residual = 0.f;
        for (int j = 0; j < numContacts; ++j) {
            const btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
            btScalar r =
                ImpulseRow::SplitPenetration(solverBodies[row.m_solverBodyIdA], solverBodies[row.m_solverBodyIdB], row);
            residual = btMax(residual, r * r);
        }
        if (residual <= info.m_leastSquaresResidualThreshold || iteration >= info.m_numIterations - 1) break;
    }
}

void ImpulseSolver::convertJoints(btTypedConstraint** joints, int numJoints, const btContactSolverInfo& info) {
    for (int j = 0; j < numJoints; ++j) {
        joints[j]->buildJacobian();
        joints[j]->internalSetAppliedImpulse(0.0f);
    }
    int totalRows = 0;
    m_tmpConstraintSizesPool.resizeNoInitialize(numJoints);
    for (int j = 0; j < numJoints; ++j) {
        btTypedConstraint::btConstraintInfo1& info1 = m_tmpConstraintSizesPool[j];
        if (btJointFeedback* feedback = joints[j]->getJointFeedback()) {
            feedback->m_appliedForceBodyA.setZero();
            feedback->m_appliedTorqueBodyA.setZero();
            feedback->m_appliedForceBodyB.setZero();
            feedback->m_appliedTorqueBodyB.setZero();
        }
        if (joints[j]->isEnabled()) {
            joints[j]->getInfo1(&info1);
        } else {
            info1.m_numConstraintRows = 0;
            info1.nub = 0;
        }
        totalRows += info1.m_numConstraintRows;
    }
    m_tmpSolverNonContactConstraintPool.resizeNoInitialize(totalRows);
    int currentRow = 0;
    for (int j = 0; j < numJoints; ++j) {
        const int numRows = m_tmpConstraintSizesPool[j].m_numConstraintRows;
        if (numRows) {
            btTypedConstraint& joint = *joints[j];
            int a = getOrInitSolverBody(joint.getRigidBodyA(), info.m_timeStep);
            int b = getOrInitSolverBody(joint.getRigidBodyB(), info.m_timeStep);
            ConvertJoint(&m_tmpSolverNonContactConstraintPool[currentRow], joint, numRows, a, b, info);
        }
        currentRow += numRows;
    }
}

void ImpulseSolver::ConvertJoint(btSolverConstraint* rows, btTypedConstraint& joint, int numRows, int bodyA, int bodyB,
                                 const btContactSolverInfo& info) {
    const btRigidBody& rbA = joint.getRigidBodyA();
    const btRigidBody& rbB = joint.getRigidBodyB();
    const btSolverBody& solverA = m_tmpSolverBodyPool[bodyA];
    const btSolverBody& solverB = m_tmpSolverBodyPool[bodyB];

    const int iterations =
        joint.getOverrideNumSolverIterations() > 0 ? joint.getOverrideNumSolverIterations() : info.m_numIterations;
    if (iterations > m_maxOverrideNumSolverIterations) m_maxOverrideNumSolverIterations = iterations;
    for (int j = 0; j < numRows; ++j) {
        btSolverConstraint& row = rows[j];
        std::memset(static_cast<void*>(&row), 0, sizeof(btSolverConstraint));  // padding lanes too
        row.m_lowerLimit = -SIMD_INFINITY;
        row.m_upperLimit = SIMD_INFINITY;
        row.m_appliedImpulse = 0.f;
        row.m_appliedPushImpulse = 0.f;
        row.m_solverBodyIdA = bodyA;
        row.m_solverBodyIdB = bodyB;
        row.m_overrideNumSolverIterations = iterations;
    }

    btTypedConstraint::btConstraintInfo2 info2;
    info2.fps = 1.f / info.m_timeStep;
    info2.erp = info.m_erp;
    info2.m_J1linearAxis = rows->m_contactNormal1;
    info2.m_J1angularAxis = rows->m_relpos1CrossNormal;
    info2.m_J2linearAxis = rows->m_contactNormal2;
    info2.m_J2angularAxis = rows->m_relpos2CrossNormal;
    info2.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
    info2.m_constraintError = &rows->m_rhs;
    rows->m_cfm = info.m_globalCfm;
    info2.m_damping = info.m_damping;
    info2.cfm = &rows->m_cfm;
    info2.m_lowerLimit = &rows->m_lowerLimit;
    info2.m_upperLimit = &rows->m_upperLimit;
    info2.m_numIterations = info.m_numIterations;
    joint.getInfo2(&info2);

    // The same for every row of the joint.
    const btScalar breaking = joint.getBreakingImpulseThreshold();
    const btMatrix3x3& invInertiaA = rbA.getInvInertiaTensorWorld();
    const btMatrix3x3& invInertiaB = rbB.getInvInertiaTensorWorld();
    const btVector3 zero(0, 0, 0);
    const btVector3 linVelA = rbA.getLinearVelocity() + (solverA.m_originalBody ? solverA.m_externalForceImpulse : zero);
    const btVector3 angVelA =
        rbA.getAngularVelocity() + (solverA.m_originalBody ? solverA.m_externalTorqueImpulse : zero);
    const btVector3 linVelB = rbB.getLinearVelocity() + (solverB.m_originalBody ? solverB.m_externalForceImpulse : zero);
    const btVector3 angVelB =
        rbB.getAngularVelocity() + (solverB.m_originalBody ? solverB.m_externalTorqueImpulse : zero);

    for (int j = 0; j < numRows; ++j) {
        btSolverConstraint& row = rows[j];
        if (row.m_upperLimit >= breaking) row.m_upperLimit = breaking;
        if (row.m_lowerLimit <= -breaking) row.m_lowerLimit = -breaking;
        row.m_originalContactPoint = &joint;

        const btVector3 iMJaA = invInertiaA * row.m_relpos1CrossNormal;
        const btVector3 iMJaB = invInertiaB * row.m_relpos2CrossNormal;
        row.m_angularComponentA = iMJaA * rbA.getAngularFactor();
        row.m_angularComponentB = iMJaB * rbB.getAngularFactor();

        const btVector3 iMJlA = row.m_contactNormal1 * rbA.getInvMass();
        const btVector3 iMJlB = row.m_contactNormal2 * rbB.getInvMass();
        btScalar sum = iMJlA.dot(row.m_contactNormal1);
        sum += iMJaA.dot(row.m_relpos1CrossNormal);
        sum += iMJlB.dot(row.m_contactNormal2);
        sum += iMJaB.dot(row.m_relpos2CrossNormal);
        const btScalar sorRelaxation = 1.f;
        row.m_jacDiagABInv = btFabs(sum) > SIMD_EPSILON ? sorRelaxation / sum : 0.f;

        const btScalar vel1Dotn = row.m_contactNormal1.dot(linVelA) + row.m_relpos1CrossNormal.dot(angVelA);
        const btScalar vel2Dotn = row.m_contactNormal2.dot(linVelB) + row.m_relpos2CrossNormal.dot(angVelB);
        const btScalar relVel = vel1Dotn + vel2Dotn;
        const btScalar restitution = 0.f;
        const btScalar positionalError = row.m_rhs;  // filled in by getInfo2
        const btScalar velocityError = restitution - relVel * info2.m_damping;
        const btScalar penetrationImpulse = positionalError * row.m_jacDiagABInv;
        const btScalar velocityImpulse = velocityError * row.m_jacDiagABInv;
        row.m_rhs = penetrationImpulse + velocityImpulse;
        row.m_appliedImpulse = 0.f;
    }
}

}  // namespace ts
