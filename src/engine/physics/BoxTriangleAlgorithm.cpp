/*
 * Sets up one pass of a box over a mesh, then tests triangles one at a time in the box's frame and
 * hands their contacts to the result in world space. Prepare comes first, and its Setup serves
 * each Collide.
 */
#include "engine/physics/BoxTriangleAlgorithm.h"

#include "engine/physics/BoxTriangleContact.h"

namespace ts {

BoxTriangleAlgorithm::Setup BoxTriangleAlgorithm::Prepare(const btBoxShape& box, const btTransform& boxPose,
                                                           const btTransform& meshPose,
                                                           const btManifoldResult& result) {
    // Work in the box's frame, where its core is a plain range on each axis.
    const btScalar reach =
        result.getPersistentManifold()->getContactBreakingThreshold() + result.m_closestPointDistanceThreshold;
    // Only the address of boxPose is kept, so the pose must outlive the Setup.
    return {boxPose.inverseTimes(meshPose), &boxPose, box.getHalfExtentsWithoutMargin(), box.getMargin(), reach};
}

void BoxTriangleAlgorithm::Collide(const Setup& setup, const btVector3* triangle, btScalar margin, bool solidBehind,
                                   btManifoldResult& result) {
    const btTransform& toBox = setup.toBox;
    const btVector3 v[3] = {toBox(triangle[0]), toBox(triangle[1]), toBox(triangle[2])};
    // Both margins round the shapes, as with GJK.
    BoxTriangleContact::Point points[BoxTriangleContact::kMaxPoints];
    int count = BoxTriangleContact::Find(setup.core, v, setup.margin + margin, setup.reach, solidBehind, points);
    const btTransform& boxPose = *setup.boxPose;
    for (int i = 0; i < count; ++i) {
        const BoxTriangleContact::Point& p = points[i];
        // The point found lies on the bare triangle, so it moves by the mesh's margin to the
        // rounded surface.
        result.addContactPoint(boxPose.getBasis() * p.normal, boxPose(p.onTriangle + p.normal * margin), p.distance);
    }
}

}  // namespace ts
