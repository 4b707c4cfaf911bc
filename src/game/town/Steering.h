#pragma once
// Turning and arcs shared by the town's walkers.
#include <cmath>

#include "engine/core/Math.h"

namespace ts::Steering {

// from turned towards to by at most maxRadians, keeping its length.
inline Vec3 RotateTowards(Vec3 from, Vec3 to, float maxRadians) {
    float lf = from.Length(), lt = to.Length();
    if (lf < 1e-6f || lt < 1e-6f || !(maxRadians > 0)) return from;
    Vec3 a = from / lf, b = to / lt;
    float angle = std::acos(Clamp(Dot(a, b), -1.f, 1.f));
    if (angle <= maxRadians) return b * lf;
    Vec3 axis = Cross(a, b);
    if (axis.SqrLength() < 1e-12f) axis = std::fabs(a.y) < 0.99f ? Cross(a, Vec3::Up()) : Cross(a, Vec3::Right());
    return Quat::AngleAxis(maxRadians * kRad2Deg, axis) * a * lf;
}

// The position vectors a and b interpolated along the great arc about the origin, length linearly.
inline Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    float la = a.Length(), lb = b.Length();
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    Vec3 na = a / la, nb = b / lb;
    float angle = std::acos(Clamp(Dot(na, nb), -1.f, 1.f));
    float len = Lerp(la, lb, t);
    if (angle < 1e-5f) return Lerp(na, nb, t).Normalized() * len;
    float s = std::sin(angle);
    Vec3 dir = na * (std::sin((1 - t) * angle) / s) + nb * (std::sin(t * angle) / s);
    return dir * len;
}

// Looks along a planar or any direction; the rotation stays when there is none.
inline bool LookAlong(Vec3 dir, Quat& rotation) {
    if (dir.SqrLength() < 1e-10f) return false;
    rotation = Quat::LookRotation(dir);
    return true;
}

}  // namespace ts::Steering
