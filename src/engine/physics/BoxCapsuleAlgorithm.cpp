/*
 * Moves the capsule's core segment into the box's frame, lets the closed-form test find up to two
 * contacts there, and carries each back to world space.
 */
#include "engine/physics/BoxCapsuleAlgorithm.h"

#include "engine/physics/BoxCapsuleContact.h"

namespace ts {

void BoxCapsuleAlgorithm::AddContacts(const btBoxShape& box, const btTransform& boxPose,
                                      const btCollisionObjectWrapper& round, btScalar reach, btManifoldResult& result) {
    const auto* capsule = static_cast<const btCapsuleShape*>(round.getCollisionShape());
    const btTransform toBox = boxPose.inverseTimes(round.getWorldTransform());
    btVector3 half(0, 0, 0);
    // The half height leaves out the round caps: up axis 1 and 0.5 give ends (0, 0.5, 0) and (0,
    // -0.5, 0).
    half[capsule->getUpAxis()] = capsule->getHalfHeight();
    BoxCapsuleContact::Point points[BoxCapsuleContact::kMaxPoints];
    const int count = BoxCapsuleContact::Find(box.getHalfExtentsWithoutMargin(), box.getMargin(), toBox(half),
                                              toBox(-half), capsule->getRadius(), reach, points);
    for (int i = 0; i < count; ++i)
        result.addContactPoint(boxPose.getBasis() * points[i].normal, boxPose(points[i].onBox), points[i].distance);
}

}  // namespace ts
