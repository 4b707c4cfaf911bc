/*
 * Takes six clip planes from a matrix, tests boxes against them and moves boxes by a matrix.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace ts {

Frustum Frustum::FromMatrix(const Mat4& m) {
    auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    auto add = [](Vec4 a, Vec4 b, float s) { return Vec4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w}; };
    Vec4 w = row(3);
    Frustum f;
    // Clip space keeps x within -w..w, so row 3 plus row 0 is the left plane and row 3 minus row 0
    // the right; y and z follow alike.
    for (int axis = 0; axis < 3; ++axis) {
        f.planes_[static_cast<size_t>(axis * 2)] = add(w, row(axis), 1.f);
        f.planes_[static_cast<size_t>(axis * 2 + 1)] = add(w, row(axis), -1.f);
    }
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Vec4& p : planes_) {
        // The corner furthest along the plane's normal: if even it is outside, the whole box is.
        float x = p.x >= 0 ? b.max.x : b.min.x;
        float y = p.y >= 0 ? b.max.y : b.min.y;
        float z = p.z >= 0 ? b.max.z : b.min.z;
        if (p.x * x + p.y * y + p.z * z + p.w < 0) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& box, const Mat4& m) {
    Vec3 c = m.MultiplyPoint3x4(box.Center());
    Vec3 h = box.Size() * 0.5f;
    // Absolute values make each half size widen the box whatever the sign: a 45 degree turn about
    // z takes half sizes 1 and 1 to 1.41 each.
    auto reach = [&](int r) { return std::fabs(m.at(r, 0)) * h.x + std::fabs(m.at(r, 1)) * h.y + std::fabs(m.at(r, 2)) * h.z; };
    Vec3 e{reach(0), reach(1), reach(2)};
    return {c - e, c + e};
}

}  // namespace ts
