/*
 * Converts between directions, Euler angles and quaternions, and blends and compares rotations.
 */
#include "engine/core/Math.h"

namespace ts {

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f) return {};
    Vec3 r = Cross(up, f);
    // Up and forward are parallel, as when looking straight up, so the x axis stands in for up.
    if (r.SqrLength() < 1e-12f) r = Cross(Vec3{1, 0, 0}, f);
    r = r.Normalized();
    Vec3 u = Cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // The branches pick a component that is not near zero, because s is four times that component
    // and divides the rest. The identity has trace 3, so s = 4 and w = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    float sinx = 2.f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin gives NaN.
    sinx = Clamp(sinx, -1.f, 1.f);
    float ax = std::asin(sinx);
    float ay, az;
    if (std::fabs(sinx) < 0.9999f) {
        ay = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        az = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    } else {
        // With x near ±90 degrees, y and z turn about the same axis, so z is set to 0 and y
        // carries both.
        ay = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        az = 0;
    }
    // fmod keeps the sign, so -90 needs the added 360 to become 270.
    auto wrap = [](float d) { d = std::fmod(d, 360.f); return d < 0 ? d + 360.f : d; };
    return {wrap(ax * kRad2Deg), wrap(ay * kRad2Deg), wrap(az * kRad2Deg)};
}

Quat Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one takes the shorter way round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Nearly equal rotations make sin(th) tiny, so a normalised straight blend replaces the
    // division by it.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Angle(Quat a, Quat b) {
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.f * std::acos(std::min(d, 1.f)) * kRad2Deg;
}

}  // namespace ts
