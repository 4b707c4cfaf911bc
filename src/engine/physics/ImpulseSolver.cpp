/*
The iteration loops are adapted from Bullet 3.24's btSequentialImpulseConstraintSolver.cpp
(solveSingleIteration, solveGroupCacheFriendlySplitImpulseIterations); altered: only the modes without
random order or interleaved friction, rows solved inline, the old-style joint pass left out.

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

}  // namespace ts
