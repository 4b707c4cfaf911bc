#include "engine/physics/CapsuleTriangleAlgorithm.h"

#include "engine/physics/CapsuleTriangleContact.h"

namespace ts {

void CapsuleTriangleAlgorithm::Collide(const btCapsuleShape& capsule, const btTransform& capsulePose,
                                       const btTransform& meshPose, const btVector3* triangle, btScalar margin,
                                       bool solidBehind, btManifoldResult& result) {
    // Work in the mesh's frame: two points move instead of three.
    const btTransform toMesh = meshPose.inverseTimes(capsulePose);
    btVector3 half(0, 0, 0);
    half[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 p0 = toMesh(half), p1 = toMesh(-half);

    // Thresholds as GJK's: the triangle's margin grows the capsule, the manifold says how far to look.
    const btScalar reach =
        result.getPersistentManifold()->getContactBreakingThreshold() + result.m_closestPointDistanceThreshold;
    CapsuleTriangleContact::Point points[CapsuleTriangleContact::kMaxPoints];
    int count = CapsuleTriangleContact::Find(p0, p1, capsule.getRadius() + margin, triangle, reach, solidBehind, points);
    for (int i = 0; i < count; ++i) {
        const CapsuleTriangleContact::Point& p = points[i];
        btVector3 normal = meshPose.getBasis() * p.normal;
        result.addContactPoint(normal, meshPose(p.onFace + p.normal * margin), p.distance);
    }
}

}  // namespace ts
