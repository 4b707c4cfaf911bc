#pragma once
#include "engine/physics/TriangleFormAlgorithm.h"

namespace ts {

// A capsule against one triangle of a mesh in closed form (CapsuleTriangleContact).
class CapsuleTriangleAlgorithm : public TriangleFormAlgorithm<CapsuleTriangleAlgorithm> {
public:
    using Shape = btCapsuleShape;
    static constexpr int kShapeType = CAPSULE_SHAPE_PROXYTYPE;

    using TriangleFormAlgorithm::TriangleFormAlgorithm;

    // The contacts of a capsule with one triangle of a mesh (in the mesh's frame, grown by margin)
    // into the result's manifold.
    static void Collide(const btCapsuleShape& capsule, const btTransform& capsulePose, const btTransform& meshPose,
                        const btVector3* triangle, btScalar margin, bool solidBehind, btManifoldResult& result);
};

}  // namespace ts
