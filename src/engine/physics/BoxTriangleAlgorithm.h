#pragma once
#include "engine/physics/TriangleFormAlgorithm.h"

namespace ts {

// A box against one triangle of a mesh in closed form (BoxTriangleContact).
class BoxTriangleAlgorithm : public TriangleFormAlgorithm<BoxTriangleAlgorithm> {
public:
    using Shape = btBoxShape;
    static constexpr int kShapeType = BOX_SHAPE_PROXYTYPE;

    using TriangleFormAlgorithm::TriangleFormAlgorithm;

    // What the triangles of one pass share: the mesh in the box's frame, the box, and how far to look
    // (the manifold's breaking threshold, as GJK's).
    struct Setup {
        btTransform toBox;
        const btTransform* boxPose;
        btVector3 core;
        btScalar margin, reach;
    };
    static Setup Prepare(const btBoxShape& box, const btTransform& boxPose, const btTransform& meshPose,
                         const btManifoldResult& result);
    // The contacts of the box with one triangle of the mesh (in the mesh's frame, grown by margin) into
    // the result's manifold.
    static void Collide(const Setup& setup, const btVector3* triangle, btScalar margin, bool solidBehind,
                        btManifoldResult& result);
};

}  // namespace ts
