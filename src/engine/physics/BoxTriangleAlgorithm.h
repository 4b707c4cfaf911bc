#pragma once
#include "engine/physics/TriangleFormAlgorithm.h"

namespace ts {

// A box against one triangle of a mesh in closed form (BoxTriangleContact).
class BoxTriangleAlgorithm : public TriangleFormAlgorithm<BoxTriangleAlgorithm> {
public:
    using Shape = btBoxShape;
    static constexpr int kShapeType = BOX_SHAPE_PROXYTYPE;

    using TriangleFormAlgorithm::TriangleFormAlgorithm;

    // The contacts of a box with one triangle of a mesh (in the mesh's frame, grown by margin) into
    // the result's manifold.
    static void Collide(const btBoxShape& box, const btTransform& boxPose, const btTransform& meshPose,
                        const btVector3* triangle, btScalar margin, bool solidBehind, btManifoldResult& result);
};

}  // namespace ts
