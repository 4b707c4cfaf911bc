/*
 * Builds axis rotations and multiplies them into the matrix that orients each tunnel ring.
 */
#include "game/mountain/TunnelMatrix.h"

#include <cmath>

namespace ts {

TunnelMatrix TunnelMatrix::RotX(float r) {
    float c = std::cos(r), s = std::sin(r);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}

TunnelMatrix TunnelMatrix::RotY(float r) {
    float c = std::cos(r), s = std::sin(r);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}

TunnelMatrix TunnelMatrix::RotZ(float r) {
    float c = std::cos(r), s = std::sin(r);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

// The rightmost factor acts on a vector first, so swapping factors changes the result. A pitch of
// 90 degrees alone turns the forward direction (0, 0, 1) into (0, -1, 0).
TunnelMatrix TunnelMatrix::FromAngles(Vec3 d) {
    return RotY(d.y * kDegToRad) * RotX(d.x * kDegToRad) * RotZ(d.z * kDegToRad);
}

TunnelMatrix TunnelMatrix::operator*(const TunnelMatrix& o) const {
    TunnelMatrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

}  // namespace ts
