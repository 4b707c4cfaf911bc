#pragma once
#include <btBulletDynamicsCommon.h>

namespace ts {

// Bullet's cone-twist constraint, doing its angle work once per solver set-up. The solver asks every joint
// for its row count (getInfo1) and then for its rows (getInfo2) on the same body poses; Bullet works out
// the swing and twist from scratch both times. This one keeps what getInfo1 found and fills the rows from
// it while the poses are still the same, so it hands the solver the very rows stock Bullet does.
// With a limit reach it also gets its limit rows a little short of a limit, where a limb pressed on it
// stands every few steps; those rows only stop it at the limit (see SetLimitReach).
// Bullet keeps its angle state private: this one keeps its own, so Bullet's getters of that state
// (getTwistAngle, isPastSwingLimit, getSolveSwingLimit ...) are not kept up to date; twistAngle() is.
ATTRIBUTE_ALIGNED16(class) ConeTwistConstraint : public btConeTwistConstraint {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    ConeTwistConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB);

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setFrames(const btTransform& frameA, const btTransform& frameB) override;

    btScalar twistAngle() const { return twistAngle_; }
    // How far short of its swing and twist limits (radians) a joint already gets its limit rows; Bullet's
    // gets them only past a limit, so a limb resting on one goes unheld for a step whenever it stands
    // just short of it, and bounces. Short of the limit a row lets it close the gap within the step and
    // no more. 0, the default, is Bullet's way.
    void SetLimitReach(btScalar radians) { limitReach_ = radians > 0 ? radians : 0; }

private:
    btScalar Reach(btScalar limit) const;
    bool AnglesFitPoses() const;
    void CalcAngles();
    void FillRows(btConstraintInfo2* info);
    void LimitRow(btConstraintInfo2* info, int srow, const btVector3& axis, btScalar correction);

    btQuaternion frameRotationA_, frameRotationB_;  // the frames' rotations, fixed between setFrames
    btTransform anglesPoseA_, anglesPoseB_;          // the body poses the angle state below was found for
    bool anglesFresh_ = false;
    btScalar limitReach_ = 0;
    // What the rows are made of (Bullet's members of the same names).
    btVector3 swingAxis_{0, 0, 0}, twistAxis_{0, 0, 0};
    btScalar swingCorrection_ = 0, twistCorrection_ = 0, twistAngle_ = 0;
    bool solveSwingLimit_ = false, solveTwistLimit_ = false;
};

}  // namespace ts
