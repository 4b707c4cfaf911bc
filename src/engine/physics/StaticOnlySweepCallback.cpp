#include "engine/physics/StaticOnlySweepCallback.h"

namespace ts {

StaticOnlySweepCallback::StaticOnlySweepCallback(const btCollisionObject* me, const btVector3& from,
                                                 const btVector3& to)
    : ClosestConvexResultCallback(from, to), me_(me) {}

bool StaticOnlySweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
    auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == me_ || !other->hasContactResponse()) return false;
    // Kinematic bodies carry the static flag too (no mass); only true static geometry counts.
    if (!other->isStaticObject() || other->isKinematicObject()) return false;
    return ClosestConvexResultCallback::needsCollision(proxy);
}

btScalar StaticOnlySweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
    if (result.m_hitCollisionObject == me_ || !result.m_hitCollisionObject->hasContactResponse()) return 1;
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Moving away from (or along) the surface is no impact.
    if (normal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace ts
