#pragma once
#include "engine/physics/TriangleFormAlgorithm.h"

namespace ts {

// A capsule against one triangle of a mesh in closed form (CapsuleTriangleContact).
class CapsuleTriangleAlgorithm : public TriangleFormAlgorithm<CapsuleTriangleAlgorithm> {
public:
    using Shape = btCapsuleShape;
    static constexpr int kShapeType = CAPSULE_SHAPE_PROXYTYPE;

    using TriangleFormAlgorithm::TriangleFormAlgorithm;

    // What the triangles of one pass share: the capsule's core segment in the mesh's frame, and how
    // far to look (the manifold's breaking threshold, as GJK's).
    struct Setup {
        btVector3 p0, p1;
        btScalar radius, reach;
        const btTransform* meshPose;
    };
    static Setup Prepare(const btCapsuleShape& capsule, const btTransform& capsulePose, const btTransform& meshPose,
                         const btManifoldResult& result);
    // The contacts of the capsule with one triangle of the mesh (in the mesh's frame, grown by margin)
    // into the result's manifold.
    static void Collide(const Setup& setup, const btVector3* triangle, btScalar margin, bool solidBehind,
                        btManifoldResult& result);
};

}  // namespace ts
