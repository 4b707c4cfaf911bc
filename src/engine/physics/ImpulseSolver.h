#pragma once
#include <btBulletDynamicsCommon.h>

namespace ts {

// Bullet's sequential impulse solver with its iterations in a loop of our own: the rows are solved inline
// (Bullet calls its row solver through a pointer for each of ~10,000 rows, eight times a step) and the
// pass that asks every joint to solve itself the old way, which none of Bullet's joints does, is left
// out (a joint of our own must build rows, not override solveConstraintObsolete). Same rows, same order,
// same arithmetic: a world steps exactly as with Bullet's own solver. Random order and interleaved
// friction take Bullet's own loop. The joints' rows are set up as Bullet does, doing each row's
// inverse-inertia product once where Bullet does it twice.
class ImpulseSolver : public btSequentialImpulseConstraintSolver {
protected:
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** joints,
                                  int numJoints, const btContactSolverInfo& info, btIDebugDraw* drawer) override;
    void solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies,
                                                       btPersistentManifold** manifolds, int numManifolds,
                                                       btTypedConstraint** joints, int numJoints,
                                                       const btContactSolverInfo& info, btIDebugDraw* drawer) override;
    void convertJoints(btTypedConstraint** joints, int numJoints, const btContactSolverInfo& info) override;

private:
    void ConvertJoint(btSolverConstraint* rows, btTypedConstraint& joint, int numRows, int bodyA, int bodyB,
                      const btContactSolverInfo& info);
};

}  // namespace ts
