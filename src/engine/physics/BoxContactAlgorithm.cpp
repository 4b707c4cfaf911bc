/*
 * Runs the shared part of a box against a round shape: sorts out which wrapper is the box, points
 * the result at this pair's manifold, lets the subclass add contacts, then refreshes the stored
 * points.
 */
#include "engine/physics/BoxContactAlgorithm.h"

namespace ts {

BoxContactAlgorithm::~BoxContactAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void BoxContactAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                           btManifoldResult* result) {
    const btCollisionObjectWrapper* boxSide = boxSecond_ ? body1 : body0;
    const btCollisionObjectWrapper* roundSide = boxSecond_ ? body0 : body1;
    // Made on the first pass and kept, so contacts persist between steps; the destructor gives it
    // back.
    if (!manifold_)
        manifold_ = m_dispatcher->getNewManifold(roundSide->getCollisionObject(), boxSide->getCollisionObject());
    result->setPersistentManifold(manifold_);
    // GJK's reach: the manifold's breaking threshold past the surfaces.
    const btScalar reach = manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    AddContacts(*static_cast<const btBoxShape*>(boxSide->getCollisionShape()), boxSide->getWorldTransform(),
                *roundSide, reach, *result);
    result->refreshContactPoints();
}

}  // namespace ts
