#pragma once
#include <btBulletCollisionCommon.h>

namespace ts {

// The continuous-collision sweep of one body, tested against static geometry only. Sweeping
// rag-doll parts against each other makes the solver pump energy into the joints; the walls are
// what fast bodies must not pass.
class StaticOnlySweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    StaticOnlySweepCallback(const btCollisionObject* me, const btVector3& from, const btVector3& to);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    btScalar allowedPenetration = 0;

private:
    const btCollisionObject* me_;
};

}  // namespace ts
