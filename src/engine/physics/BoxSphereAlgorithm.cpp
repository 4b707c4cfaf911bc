#include "engine/physics/BoxSphereAlgorithm.h"

#include "engine/physics/BoxSphereContact.h"

namespace ts {

btCollisionAlgorithm* BoxSphereAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper*, const btCollisionObjectWrapper*) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxSphereAlgorithm));
    return new (memory) BoxSphereAlgorithm(info, m_swapped);
}

void BoxSphereAlgorithm::Register(btCollisionDispatcher& dispatcher) {
    // They hold no state: one pair serves every dispatcher.
    static CreateFunc boxFirst(false), boxSecond(true);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxFirst);
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxSecond);
}

BoxSphereAlgorithm::~BoxSphereAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void BoxSphereAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                          btManifoldResult* result) {
    const btCollisionObjectWrapper* boxSide = boxSecond_ ? body1 : body0;
    const btCollisionObjectWrapper* sphereSide = boxSecond_ ? body0 : body1;
    // The sphere first: the manifold's points then lie on the box, its normals point off it.
    if (!manifold_)
        manifold_ = m_dispatcher->getNewManifold(sphereSide->getCollisionObject(), boxSide->getCollisionObject());
    result->setPersistentManifold(manifold_);

    const auto* box = static_cast<const btBoxShape*>(boxSide->getCollisionShape());
    const auto* sphere = static_cast<const btSphereShape*>(sphereSide->getCollisionShape());
    const btTransform& boxPose = boxSide->getWorldTransform();
    const btVector3 centre = boxPose.invXform(sphereSide->getWorldTransform().getOrigin());
    // GJK's reach: the manifold's breaking threshold past the surfaces.
    const btScalar reach = manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    BoxSphereContact::Point p;
    if (BoxSphereContact::Find(box->getHalfExtentsWithoutMargin(), box->getMargin(), centre, sphere->getRadius(),
                               reach, p))
        result->addContactPoint(boxPose.getBasis() * p.normal, boxPose(p.onBox), p.distance);
    result->refreshContactPoints();
}

}  // namespace ts
