/*
Adapted from Bullet 3.24's btSequentialImpulseConstraintSolver.cpp (the scalar row solvers
gResolveSingleConstraintRowGeneric, gResolveSingleConstraintRowLowerLimit, gResolveSplitPenetrationImpulse);
altered: inline functions for our own solver loop, and on x86-64 the per-axis products and sums of the
impulse's effect on the bodies done four lanes at a time, in the same order, so the results are the same
to the last bit.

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
#pragma once
#include <BulletDynamics/ConstraintSolver/btSolverBody.h>
#include <BulletDynamics/ConstraintSolver/btSolverConstraint.h>

#if defined(__SSE2__) && !defined(BT_USE_DOUBLE_PRECISION) && !defined(BT_USE_SSE)
#include <emmintrin.h>
#define TS_IMPULSE_ROW_SSE2 1
#endif

// Bullet's count of contact rows that needed a split impulse; its own row solver keeps it too.
extern int gNumSplitImpulseRecoveries;

namespace ts {

// One constraint row of the sequential impulse solver: the impulse that brings the row's relative velocity
// to its target, clamped to the row's limits, applied to both bodies. Each returns what Bullet's row solver
// of the same name returns (the change of impulse over the row's effective mass), which the solver's
// residual is made of.
class ImpulseRow {
public:
    // Clamped to [lower, upper]: joint rows and friction.
    static btScalar Generic(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
        return Solve<true, false>(a, b, c);
    }

    // Clamped from below only: a contact pushes, never pulls.
    static btScalar LowerLimit(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
        return Solve<false, false>(a, b, c);
    }

    // The split impulse that pushes a contact out of penetration, on the bodies' push and turn velocities
    // (which do not become momentum).
    static btScalar SplitPenetration(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
        if (!c.m_rhsPenetration) return Residual(0.f, c);
        ++gNumSplitImpulseRecoveries;
        return Solve<false, true>(a, b, c);
    }

private:
    // delta = rhs - applied * cfm - (J · v) / m_eff, summed in Bullet's order, clamped, applied to both
    // bodies. kPush: the split impulse on the push and turn velocities, else the impulse on the velocities.
    template <bool kUpperLimit, bool kPush>
    static btScalar Solve(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
        btScalar& applied = kPush ? c.m_appliedPushImpulse : c.m_appliedImpulse;
        btVector3& linA = kPush ? a.internalGetPushVelocity() : a.internalGetDeltaLinearVelocity();
        btVector3& angA = kPush ? a.internalGetTurnVelocity() : a.internalGetDeltaAngularVelocity();
        btVector3& linB = kPush ? b.internalGetPushVelocity() : b.internalGetDeltaLinearVelocity();
        btVector3& angB = kPush ? b.internalGetTurnVelocity() : b.internalGetDeltaAngularVelocity();

        btScalar delta = (kPush ? c.m_rhsPenetration : c.m_rhs) - applied * c.m_cfm;
        const btScalar velA = c.m_contactNormal1.dot(linA) + c.m_relpos1CrossNormal.dot(angA);
        const btScalar velB = c.m_contactNormal2.dot(linB) + c.m_relpos2CrossNormal.dot(angB);
        delta -= velA * c.m_jacDiagABInv;
        delta -= velB * c.m_jacDiagABInv;
        const btScalar sum = applied + delta;
        if (sum < c.m_lowerLimit) {
            delta = c.m_lowerLimit - applied;
            applied = c.m_lowerLimit;
        } else if (kUpperLimit && sum > c.m_upperLimit) {
            delta = c.m_upperLimit - applied;
            applied = c.m_upperLimit;
        } else {
            applied = sum;
        }
        Apply(a, linA, angA, c.m_contactNormal1, c.m_angularComponentA, delta);
        Apply(b, linB, angB, c.m_contactNormal2, c.m_angularComponentB, delta);
        return Residual(delta, c);
    }

    // lin += normal * invMass * impulse * linearFactor, ang += angular * (impulse * angularFactor): every
    // product is per axis, so four lanes at once give each axis the very value the scalar form does.
    static void Apply(const btSolverBody& body, btVector3& lin, btVector3& ang, const btVector3& normal,
                      const btVector3& angular, btScalar impulse) {
        if (!body.m_originalBody) return;
#ifdef TS_IMPULSE_ROW_SSE2
        const __m128 m = _mm_set1_ps(impulse);
        __m128 dl = _mm_mul_ps(_mm_mul_ps(Load(normal), Load(body.internalGetInvMass())), m);
        dl = _mm_mul_ps(dl, Load(body.m_linearFactor));
        Store(lin, _mm_add_ps(Load(lin), dl));
        __m128 da = _mm_mul_ps(Load(angular), _mm_mul_ps(m, Load(body.m_angularFactor)));
        Store(ang, _mm_add_ps(Load(ang), da));
#else
        lin += normal * body.internalGetInvMass() * impulse * body.m_linearFactor;
        ang += angular * (impulse * body.m_angularFactor);
#endif
    }

#ifdef TS_IMPULSE_ROW_SSE2
    // btVector3 is four floats (on this platform Bullet does not align them to 16 bytes); the fourth lane is
    // padding and only ever carried along.
    static __m128 Load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }
    static void Store(btVector3& v, __m128 x) { _mm_storeu_ps(v.m_floats, x); }
#endif

    // In double, as Bullet's row solvers return it.
    static btScalar Residual(btScalar delta, const btSolverConstraint& c) {
        return btScalar(delta * (1. / c.m_jacDiagABInv));
    }
};

}  // namespace ts
