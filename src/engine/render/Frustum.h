#pragma once
// The clip volume of a view-projection matrix as six planes, for skipping what a camera (or a light)
// cannot see before the GPU spends time on it.
#include <array>

#include "engine/render/Mat4.h"
#include "engine/render/Mesh.h"

namespace ts {

class Frustum {
public:
    // From a GL clip-space matrix (visible points have x, y and z within -w..w).
    static Frustum FromMatrix(const Mat4& viewProj);
    // False only when the box lies wholly outside one of the planes; a box just off a corner may still
    // pass, which costs a wasted draw but never a missing one.
    bool Intersects(const Bounds& box) const;

private:
    std::array<Vec4, 6> planes_{};  // inside where x·p + y·q + z·r + w ≥ 0
};

// The axis-aligned box that holds box once m (an affine matrix) has moved it.
Bounds TransformBounds(const Bounds& box, const Mat4& m);

}  // namespace ts
