#pragma once
#include "engine/core/Math.h"

namespace ts {

// Row-major 3x3 rotation in the tunnel's angle convention: about z, then x, then y (fixed axes),
// i.e. Ry * Rx * Rz, with degrees turned into radians by the same single-precision factor everywhere.
struct TunnelMatrix {
    static constexpr float kDegToRad = 0.017453292f;
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static TunnelMatrix FromAngles(Vec3 degrees);
    static TunnelMatrix RotX(float radians);
    static TunnelMatrix RotY(float radians);
    static TunnelMatrix RotZ(float radians);

    TunnelMatrix operator*(const TunnelMatrix& o) const;
    Vec3 operator*(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
};

}  // namespace ts
