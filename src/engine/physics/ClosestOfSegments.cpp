/*
 * Solves for the closest points of the two endless lines, then clamps to the segments. The first
 * parameter is clamped before the second is derived from it; if the second leaves [0, 1], it is
 * pinned to that end and the first is solved again.
 */
#include "engine/physics/ClosestOfSegments.h"

namespace ts {

namespace {

constexpr btScalar kTiny = btScalar(1e-12);

}  // namespace

void ClosestOfSegments(const btVector3& p0, const btVector3& d1, const btVector3& q0, const btVector3& d2,
                       btScalar& s, btVector3& onP, btVector3& onQ) {
    btVector3 r = p0 - q0;
    btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    btScalar u;
    // Here a and e are squared lengths, so segments shorter than 1e-6 are treated as points and
    // never divided by.
    if (a < kTiny) {
        s = 0;
        u = e < kTiny ? 0 : btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        btScalar c = d1.dot(r);
        if (e < kTiny) {
            u = 0;
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            btScalar b = d1.dot(d2), denom = a * e - b * b;
            // Parallel segments: any s works; 0 and the clamping below find a closest pair.
            s = denom > kTiny * a * e ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            u = (b * s + f) / e;
            if (u < 0) {
                u = 0;
                // Projects q0, the end where u is 0, onto the first segment; the branch for u = 1
                // does the same with q0 + d2.
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (u > 1) {
                u = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * u;
}

}  // namespace ts
