/*
Adapted from Bullet 3.24's btConeTwistConstraint.cpp (getInfo1, calcAngleInfo2, getInfo2NonVirtual);
altered: the angle work is split from the row filling and done once per solver set-up, into state of this
class; the frames' rotations are kept; what only Bullet's old solver and motor use is left out; the swing
and twist limit rows may be had a little short of the limits (the limit reach).

Bullet Continuous Collision Detection and Physics Library
btConeTwistConstraint is Copyright (c) 2007 Starbreeze Studios

This software is provided 'as-is', without any express or implied warranty.
In no event will the authors be held liable for any damages arising from the use of this software.
Permission is granted to anyone to use this software for any purpose,
including commercial applications, and to alter it and redistribute it freely,
subject to the following restrictions:

1. The origin of this software must not be misrepresented; you must not claim that you wrote the original software. If you use this software in a product, an acknowledgment in the product documentation would be appreciated but is not required.
2. Altered source versions must be plainly marked as such, and must not be misrepresented as being the original software.
3. This notice may not be removed or altered from any source distribution.

Written by: Marcus Hennix
*/
#include "engine/physics/ConeTwistConstraint.h"

namespace ts {

namespace {

const btVector3 kTwistAxis(1, 0, 0);  // in the constraint's frame

// B's twist axis in A's frame is (x, inPlane, offPlane): drops what leaves the hinge's plane and keeps the
// rest within span. False when there is nothing to correct.
bool SwingInPlane(btScalar& x, btScalar& inPlane, btScalar& offPlane, btScalar span, btScalar fixThresh) {
    if (btFuzzyZero(x) && btFuzzyZero(inPlane)) return false;
    if (span >= fixThresh) {
        offPlane = btScalar(0.f);
        btScalar angle = btAtan2(inPlane, x);
        if (angle > span) {
            x = btCos(span);
            inPlane = btSin(span);
        } else if (angle < -span) {
            x = btCos(span);
            inPlane = -btSin(span);
        }
    }
    return true;
}

}  // namespace

ConeTwistConstraint::ConeTwistConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                         const btTransform& frameB)
    : btConeTwistConstraint(a, b, frameA, frameB),
      frameRotationA_(frameA.getRotation()),
      frameRotationB_(frameB.getRotation()) {}

void ConeTwistConstraint::setFrames(const btTransform& frameA, const btTransform& frameB) {
    btConeTwistConstraint::setFrames(frameA, frameB);
    frameRotationA_ = frameA.getRotation();
    frameRotationB_ = frameB.getRotation();
    anglesFresh_ = false;
}

void ConeTwistConstraint::getInfo1(btConstraintInfo1* info) {
    anglesFresh_ = false;
    if (isMotorEnabled()) {  // Bullet's own path for a motor
        btConeTwistConstraint::getInfo1(info);
        return;
    }
    CalcAngles();
    anglesPoseA_ = m_rbA.getCenterOfMassTransform();
    anglesPoseB_ = m_rbB.getCenterOfMassTransform();
    anglesFresh_ = true;
    // Three rows hold the pivots together; one or two more for the swing, one for the twist.
    info->m_numConstraintRows = 3;
    info->nub = 3;
    if (solveSwingLimit_) {
        info->m_numConstraintRows++;
        info->nub--;
        if (getSwingSpan1() < getFixThresh() && getSwingSpan2() < getFixThresh()) {
            info->m_numConstraintRows++;
            info->nub--;
        }
    }
    if (solveTwistLimit_) {
        info->m_numConstraintRows++;
        info->nub--;
    }
}

void ConeTwistConstraint::getInfo2(btConstraintInfo2* info) {
    if (isMotorEnabled()) {
        btConeTwistConstraint::getInfo2(info);
        return;
    }
    // Anything that moved a body since getInfo1 gets the angles worked out again, as Bullet would.
    if (!AnglesFitPoses()) CalcAngles();
    anglesFresh_ = false;
    FillRows(info);
}

// At most half the limit: near no swing or twist the row's axis is not defined.
btScalar ConeTwistConstraint::Reach(btScalar limit) const { return btMin(limitReach_, limit * btScalar(0.5)); }

bool ConeTwistConstraint::AnglesFitPoses() const {
    return anglesFresh_ && anglesPoseA_ == m_rbA.getCenterOfMassTransform() &&
           anglesPoseB_ == m_rbB.getCenterOfMassTransform();
}

// Bullet's calcAngleInfo2 without the motor, on the bodies' current poses, operation for operation: the
// drop's replay needs the same bits.
void ConeTwistConstraint::CalcAngles() {
    const btTransform& transA = m_rbA.getCenterOfMassTransform();
    const btTransform& transB = m_rbB.getCenterOfMassTransform();
    const btScalar span1 = getSwingSpan1(), span2 = getSwingSpan2(), twistSpan = getTwistSpan();
    const btScalar fixThresh = getFixThresh(), softness = getLimitSoftness();
    swingCorrection_ = btScalar(0.);
    solveTwistLimit_ = false;
    solveSwingLimit_ = false;

    // Rotation of A relative to B in the constraint's frame, split into cone and twist.
    btQuaternion qA = transA.getRotation() * frameRotationA_;
    btQuaternion qB = transB.getRotation() * frameRotationB_;
    btQuaternion qAB = qB.inverse() * qA;
    btVector3 vConeNoTwist = quatRotate(qAB, kTwistAxis);
    vConeNoTwist.normalize();
    btQuaternion qABCone = shortestArcQuat(kTwistAxis, vConeNoTwist);
    qABCone.normalize();
    btQuaternion qABTwist = qABCone.inverse() * qAB;
    qABTwist.normalize();

    if (span1 >= fixThresh && span2 >= fixThresh) {
        btScalar swingAngle, swingLimit = 0;
        btVector3 swingAxis;
        computeConeLimitInfo(qABCone, swingAngle, swingAxis, swingLimit);
        if (swingAngle > swingLimit * softness - Reach(swingLimit * softness)) {
            solveSwingLimit_ = true;
            // Back to the start of the soft limit.
            swingCorrection_ = swingAngle - (swingLimit * softness);
            adjustSwingAxisToUseEllipseNormal(swingAxis);
            swingAxis_ = quatRotate(qB, -swingAxis);
        }
    } else {
        // A swing span below the threshold: the joint is a hinge, or fixed.
        const btMatrix3x3& frameA = getAFrame().getBasis();
        btVector3 ivA = transA.getBasis() * frameA.getColumn(0);
        btVector3 jvA = transA.getBasis() * frameA.getColumn(1);
        btVector3 kvA = transA.getBasis() * frameA.getColumn(2);
        btVector3 ivB = transB.getBasis() * getBFrame().getBasis().getColumn(0);
        btVector3 target;
        btScalar x = ivB.dot(ivA);
        btScalar y = ivB.dot(jvA);
        btScalar z = ivB.dot(kvA);
        if ((span1 < fixThresh) && (span2 < fixThresh)) {
            if ((!btFuzzyZero(y)) || (!(btFuzzyZero(z)))) {
                solveSwingLimit_ = true;
                swingAxis_ = -ivB.cross(ivA);
            }
        } else {
            // One span below the threshold: a hinge about the frame's y (swing 1 locked) or z.
            solveSwingLimit_ = span1 < fixThresh ? SwingInPlane(x, z, y, span2, fixThresh)
                                                 : SwingInPlane(x, y, z, span1, fixThresh);
            target[0] = x * ivA[0] + y * jvA[0] + z * kvA[0];
            target[1] = x * ivA[1] + y * jvA[1] + z * kvA[1];
            target[2] = x * ivA[2] + y * jvA[2] + z * kvA[2];
            target.normalize();
            swingAxis_ = -ivB.cross(target);
            swingCorrection_ = swingAxis_.length();
            if (!btFuzzyZero(swingCorrection_)) swingAxis_.normalize();
        }
    }

    if (twistSpan >= btScalar(0.f)) {
        btVector3 twistAxis;
        computeTwistLimitInfo(qABTwist, twistAngle_, twistAxis);
        if (twistAngle_ > twistSpan * softness - Reach(twistSpan * softness)) {
            solveTwistLimit_ = true;
            twistCorrection_ = twistAngle_ - (twistSpan * softness);
            twistAxis_ = quatRotate(qB, -twistAxis);
        }
    } else {
        twistAngle_ = btScalar(0.f);
    }
}

// Bullet's getInfo2NonVirtual after its calcAngleInfo2 call.
void ConeTwistConstraint::FillRows(btConstraintInfo2* info) {
    const btTransform& transA = m_rbA.getCenterOfMassTransform();
    const btTransform& transB = m_rbB.getCenterOfMassTransform();
    const int skip = info->rowskip;
    const int flags = getFlags();
    info->m_J1linearAxis[0] = 1;
    info->m_J1linearAxis[skip + 1] = 1;
    info->m_J1linearAxis[2 * skip + 2] = 1;
    btVector3 a1 = transA.getBasis() * getAFrame().getOrigin();
    {
        btVector3* angular0 = (btVector3*)(info->m_J1angularAxis);
        btVector3* angular1 = (btVector3*)(info->m_J1angularAxis + skip);
        btVector3* angular2 = (btVector3*)(info->m_J1angularAxis + 2 * skip);
        btVector3 a1neg = -a1;
        a1neg.getSkewSymmetricMatrix(angular0, angular1, angular2);
    }
    info->m_J2linearAxis[0] = -1;
    info->m_J2linearAxis[skip + 1] = -1;
    info->m_J2linearAxis[2 * skip + 2] = -1;
    btVector3 a2 = transB.getBasis() * getBFrame().getOrigin();
    {
        btVector3* angular0 = (btVector3*)(info->m_J2angularAxis);
        btVector3* angular1 = (btVector3*)(info->m_J2angularAxis + skip);
        btVector3* angular2 = (btVector3*)(info->m_J2angularAxis + 2 * skip);
        a2.getSkewSymmetricMatrix(angular0, angular1, angular2);
    }
    btScalar linERP = (flags & BT_CONETWIST_FLAGS_LIN_ERP) ? getParam(BT_CONSTRAINT_ERP, 0) : info->erp;
    btScalar k = info->fps * linERP;
    for (int j = 0; j < 3; j++) {
        info->m_constraintError[j * skip] = k * (a2[j] + transB.getOrigin()[j] - a1[j] - transA.getOrigin()[j]);
        info->m_lowerLimit[j * skip] = -SIMD_INFINITY;
        info->m_upperLimit[j * skip] = SIMD_INFINITY;
        if (flags & BT_CONETWIST_FLAGS_LIN_CFM) info->cfm[j * skip] = getParam(BT_CONSTRAINT_CFM, 0);
    }
    int srow = 3 * skip;
    if (solveSwingLimit_) {
        if ((getSwingSpan1() < getFixThresh()) && (getSwingSpan2() < getFixThresh())) {
            btTransform trA = transA * getAFrame();
            btVector3 p = trA.getBasis().getColumn(1);
            btVector3 q = trA.getBasis().getColumn(2);
            int srow1 = srow + skip;
            btScalar* J1 = info->m_J1angularAxis;
            btScalar* J2 = info->m_J2angularAxis;
            for (int i = 0; i < 3; ++i) {
                J1[srow + i] = p[i];
                J1[srow1 + i] = q[i];
                J2[srow + i] = -p[i];
                J2[srow1 + i] = -q[i];
            }
            btScalar fact = info->fps * getRelaxationFactor();
            info->m_constraintError[srow] = fact * swingAxis_.dot(p);
            info->m_constraintError[srow1] = fact * swingAxis_.dot(q);
            info->m_lowerLimit[srow] = -SIMD_INFINITY;
            info->m_upperLimit[srow] = SIMD_INFINITY;
            info->m_lowerLimit[srow1] = -SIMD_INFINITY;
            info->m_upperLimit[srow1] = SIMD_INFINITY;
            srow = srow1 + skip;
        } else {
            LimitRow(info, srow, swingAxis_, swingCorrection_);
            // The swing correction is never negative. No motor here (Bullet's own path has it).
            info->m_lowerLimit[srow] = 0;
            info->m_upperLimit[srow] = SIMD_INFINITY;
            srow += skip;
        }
    }
    if (solveTwistLimit_) {
        LimitRow(info, srow, twistAxis_, twistCorrection_);
        if (getTwistSpan() > 0.0f) {
            // It only ever pushes back from the limit, also where it reaches ahead of it.
            info->m_lowerLimit[srow] = 0;
            info->m_upperLimit[srow] = SIMD_INFINITY;
        } else {
            info->m_lowerLimit[srow] = -SIMD_INFINITY;
            info->m_upperLimit[srow] = SIMD_INFINITY;
        }
    }
}

// The angular row of a swing or twist limit, bounds aside.
void ConeTwistConstraint::LimitRow(btConstraintInfo2* info, int srow, const btVector3& axis, btScalar correction) {
    btVector3 ax1 = axis * getRelaxationFactor() * getRelaxationFactor();
    for (int i = 0; i < 3; ++i) {
        info->m_J1angularAxis[srow + i] = ax1[i];
        info->m_J2angularAxis[srow + i] = -ax1[i];
    }
    // Past the limit it is pushed back by the bias's share of the overshoot; short of it (a row reaching
    // ahead) it may close the gap within the step and no more.
    info->m_constraintError[srow] =
        correction > 0 ? info->fps * getBiasFactor() * correction : info->fps * correction;
    if (getFlags() & BT_CONETWIST_FLAGS_ANG_CFM) info->cfm[srow] = getParam(BT_CONSTRAINT_CFM, 3);
}

}  // namespace ts
