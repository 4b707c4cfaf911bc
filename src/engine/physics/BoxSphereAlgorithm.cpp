/*
 * Takes the sphere's centre into the box's frame, asks the closed-form test for the one contact,
 * and turns its answer back into world space.
 */
#include "engine/physics/BoxSphereAlgorithm.h"

#include "engine/physics/BoxSphereContact.h"

namespace ts {

void BoxSphereAlgorithm::AddContacts(const btBoxShape& box, const btTransform& boxPose,
                                     const btCollisionObjectWrapper& round, btScalar reach, btManifoldResult& result) {
    const auto* sphere = static_cast<const btSphereShape*>(round.getCollisionShape());
    // A sphere's rotation changes nothing, so its centre alone is brought over.
    const btVector3 centre = boxPose.invXform(round.getWorldTransform().getOrigin());
    BoxSphereContact::Point p;
    if (BoxSphereContact::Find(box.getHalfExtentsWithoutMargin(), box.getMargin(), centre, sphere->getRadius(), reach,
                               p))
        result.addContactPoint(boxPose.getBasis() * p.normal, boxPose(p.onBox), p.distance);
}

}  // namespace ts
