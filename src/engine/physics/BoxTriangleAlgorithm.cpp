#include "engine/physics/BoxTriangleAlgorithm.h"

#include "engine/physics/BoxTriangleContact.h"

namespace ts {

void BoxTriangleAlgorithm::Collide(const btBoxShape& box, const btTransform& boxPose, const btTransform& meshPose,
                                   const btVector3* triangle, btScalar margin, bool solidBehind,
                                   btManifoldResult& result) {
    // Work in the box's frame, where its core is a plain range on each axis.
    const btTransform toBox = boxPose.inverseTimes(meshPose);
    const btVector3 v[3] = {toBox(triangle[0]), toBox(triangle[1]), toBox(triangle[2])};

    // Thresholds as GJK's: both margins round the shapes, the manifold says how far to look.
    const btScalar reach =
        result.getPersistentManifold()->getContactBreakingThreshold() + result.m_closestPointDistanceThreshold;
    BoxTriangleContact::Point points[BoxTriangleContact::kMaxPoints];
    int count = BoxTriangleContact::Find(box.getHalfExtentsWithoutMargin(), v, box.getMargin() + margin, reach,
                                         solidBehind, points);
    for (int i = 0; i < count; ++i) {
        const BoxTriangleContact::Point& p = points[i];
        result.addContactPoint(boxPose.getBasis() * p.normal, boxPose(p.onTriangle + p.normal * margin), p.distance);
    }
}

}  // namespace ts
