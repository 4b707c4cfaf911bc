#pragma once
// Column-major 4×4 matrix, laid out the way GL uniforms and instance buffers expect.
#include <array>

#include "engine/core/Math.h"

namespace ts {

class Transform;

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
    std::array<float, 16> m{};  // m[column * 4 + row]

    float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
    const float* data() const { return m.data(); }

    static Mat4 Identity();
    static Mat4 Translate(Vec3 t);
    static Mat4 Scale(Vec3 s);
    static Mat4 Rotate(Quat q);
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    // Right-handed GL clip space (camera looks down -z, depth -1..1).
    static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The full parent chain, so non-uniform scale under rotation stays exact.
    static Mat4 LocalToWorld(const Transform& t);

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    // With the perspective divide.
    Vec3 MultiplyPoint(Vec3 p) const;
    // Affine only (no divide).
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
    Mat4 Transposed() const;
};

}  // namespace ts
