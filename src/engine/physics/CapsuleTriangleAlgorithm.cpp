/*
 * Passes a capsule and a mesh triangle to CapsuleTriangleContact and the contacts on to Bullet.
 * Prepare works out once what does not depend on the triangle, and Collide then uses that Setup
 * for each triangle, turning the results from the mesh's frame to world space.
 */
#include "engine/physics/CapsuleTriangleAlgorithm.h"

#include "engine/physics/CapsuleTriangleContact.h"

namespace ts {

CapsuleTriangleAlgorithm::Setup CapsuleTriangleAlgorithm::Prepare(const btCapsuleShape& capsule,
                                                                   const btTransform& capsulePose,
                                                                   const btTransform& meshPose,
                                                                   const btManifoldResult& result) {
    // Work in the mesh's frame: two points move instead of three.
    const btTransform toMesh = meshPose.inverseTimes(capsulePose);
    btVector3 half(0, 0, 0);
    half[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btScalar reach =
        result.getPersistentManifold()->getContactBreakingThreshold() + result.m_closestPointDistanceThreshold;
    // Only the address of meshPose is kept, so the caller's transform has to outlive the Setup.
    return {toMesh(half), toMesh(-half), capsule.getRadius(), reach, &meshPose};
}

void CapsuleTriangleAlgorithm::Collide(const Setup& setup, const btVector3* triangle, btScalar margin,
                                       bool solidBehind, btManifoldResult& result) {
    // The triangle's margin grows the capsule, as with GJK.
    CapsuleTriangleContact::Point points[CapsuleTriangleContact::kMaxPoints];
    int count = CapsuleTriangleContact::Find(setup.p0, setup.p1, setup.radius + margin, triangle, setup.reach,
                                             solidBehind, points);
    const btTransform& meshPose = *setup.meshPose;
    for (int i = 0; i < count; ++i) {
        const CapsuleTriangleContact::Point& p = points[i];
        btVector3 normal = meshPose.getBasis() * p.normal;
        // The distance already has the margin taken off, so the point moves out by it too, from
        // the triangle's core to its rounded surface.
        result.addContactPoint(normal, meshPose(p.onFace + p.normal * margin), p.distance);
    }
}

}  // namespace ts
