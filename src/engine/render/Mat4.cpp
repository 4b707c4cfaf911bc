/*
 * Builds, combines and applies 4x4 matrices for column vectors: translation sits in column 3, and
 * in a product A * B it is B that acts first. Builders that fill only some elements rely on a
 * default Mat4 being all zeros. TRS makes one local matrix, and LocalToWorld chains these up the
 * parents. The three Multiply methods differ only in how they treat w, so the choice between them
 * matters.
 */
#include "engine/render/Mat4.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace ts {

Mat4 Mat4::Identity() {
    Mat4 r;
    r.at(0, 0) = r.at(1, 1) = r.at(2, 2) = r.at(3, 3) = 1;
    return r;
}

Mat4 Mat4::Translate(Vec3 t) {
    Mat4 r = Identity();
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    r.at(3, 3) = 1;
    return r;
}

Mat4 Mat4::Rotate(Quat q) {
    // The columns of a rotation matrix are where the three axes end up, so turning each axis gives
    // the matrix directly.
    Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};
    Mat4 r = Identity();
    r.at(0, 0) = x.x; r.at(1, 0) = x.y; r.at(2, 0) = x.z;
    r.at(0, 1) = y.x; r.at(1, 1) = y.y; r.at(2, 1) = y.z;
    r.at(0, 2) = z.x; r.at(1, 2) = z.y; r.at(2, 2) = z.z;
    return r;
}

// Scales first, then rotates, then moves. With scale 2, a quarter turn about z and a move of (5,
// 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = Rotate(q);
    // Scaling the columns equals multiplying by a scale matrix on the right, without the full
    // product.
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// The camera looks along -z, and depth runs from -1 at zNear to 1 at zFar after the divide by w.
// With planes 1 and 3 the depth terms are -2 and -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3.
// The planes must differ and aspect must not be 0.
Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    float f = 1.f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (zFar + zNear) / (zNear - zFar);
    r.at(2, 3) = 2.f * zFar * zNear / (zNear - zFar);
    // Puts -z into w, so that the later divide shrinks things with distance.
    r.at(3, 2) = -1;
    return r;
}

// Maps the box to -1..1 on each axis, with n and f as distances along -z. For l = 0 and rt = 10
// the x terms are 0.2 and -1, so 0, 5 and 10 become -1, 0 and 1. Opposite sides must not be equal.
Mat4 Mat4::Ortho(float l, float rt, float b, float t, float n, float f) {
    Mat4 r = Identity();
    r.at(0, 0) = 2.f / (rt - l);
    r.at(1, 1) = 2.f / (t - b);
    r.at(2, 2) = -2.f / (f - n);
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

// Climbs to the root on every call and stores nothing, so the cost grows with the depth of the
// hierarchy.
Mat4 Mat4::LocalToWorld(const Transform& t) {
    Mat4 local = TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? LocalToWorld(*t.parent()) * local : local;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

// For projections: divides by w. A w too close to 0 is replaced by a tiny positive one to avoid
// dividing by zero.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

// Skips the divide, so it is right only for matrices whose bottom row is 0, 0, 0, 1.
Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
}

// With w at 0 the translation drops out, as it must for directions.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    Vec4 r = *this * Vec4{v.x, v.y, v.z, 0};
    return {r.x, r.y, r.z};
}

Mat4 Mat4::Transposed() const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r.at(c, row) = at(row, c);
    return r;
}

Mat4 Mat4::Inverse() const {
    // Cofactor expansion; a singular matrix gives the identity rather than infinities.
    const auto& a = m;
    Mat4 r;
    auto& inv = r.m;
    // These sums are cofactors already set in transposed places, so only the division by the
    // determinant remains.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands the determinant from four of the cofactors just computed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, so very small scales count as singular: a uniform scale of 1e-7 has
    // determinant 1e-21 and gives the identity.
    if (std::fabs(det) < 1e-20f) return Identity();
    float invDet = 1.f / det;
    for (float& v : inv) v *= invDet;
    return r;
}

}  // namespace ts
