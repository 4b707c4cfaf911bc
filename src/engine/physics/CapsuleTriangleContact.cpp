#include "engine/physics/CapsuleTriangleContact.h"

#include "engine/physics/ClosestOfSegments.h"

namespace ts {

namespace {

constexpr btScalar kTiny = btScalar(1e-12);
// Parameter slack when telling whether a point of the segment lies over the face.
constexpr btScalar kOverSlack = btScalar(1e-4);

// Cuts [t0, t1] down to the part of p0 + t d over the triangle (inside the prism its edges raise
// along the unit normal n). False when nothing is left.
bool ClipToPrism(const btVector3& p0, const btVector3& d, const btVector3* tri, const btVector3& n, btScalar& t0,
                 btScalar& t1) {
    for (int i = 0; i < 3; ++i) {
        const btVector3& v = tri[i];
        btVector3 inward = n.cross(tri[(i + 1) % 3] - v);
        btScalar f = inward.dot(p0 - v), fd = inward.dot(d);
        if (btFabs(fd) < kTiny) {
            if (f < 0) return false;
            continue;
        }
        btScalar t = -f / fd;
        if (fd > 0) t0 = btMax(t0, t);
        else t1 = btMin(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

int CapsuleTriangleContact::Find(const btVector3& p0, const btVector3& p1, btScalar radius, const btVector3* tri,
                                 btScalar maxDistance, bool solidBehind, Point* out) {
    btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
    btScalar n2 = n.length2();
    if (n2 < kTiny) return 0;
    n /= btSqrt(n2);
    const btScalar reach = radius + maxDistance;
    const btScalar s0 = n.dot(p0 - tri[0]), s1 = n.dot(p1 - tri[0]);
    if (btMin(s0, s1) > reach || btMax(s0, s1) < -reach) return 0;

    const btVector3 d = p1 - p0;
    int count = 0;
    auto add = [&](const btVector3& normal, const btVector3& onFace, btScalar distance) {
        if (distance - radius < maxDistance) out[count++] = Point{normal, onFace, distance - radius};
    };

    // The stretch of the segment over the face: its nearest point there is straight below.
    btScalar t0 = 0, t1 = 1;
    const bool over = ClipToPrism(p0, d, tri, n, t0, t1);
    btScalar nearestOver = BT_LARGE_FLOAT;
    if (over) {
        const btScalar sA = s0 + (s1 - s0) * t0, sB = s0 + (s1 - s0) * t1;
        const btVector3 pA = p0 + d * t0, pB = p0 + d * t1;
        // Pierced, both ends of the stretch go out the same way, the one on the far side by its
        // whole depth; otherwise the segment's own side.
        const bool pierced = sA * sB < 0;
        const btScalar sign = (pierced && solidBehind) || sA + sB >= 0 ? 1 : -1;
        add(n * sign, pA - n * sA, sA * sign);
        if (t1 - t0 > kOverSlack) add(n * sign, pB - n * sB, sB * sign);
        if (pierced) return count;
        nearestOver = btMin(btFabs(sA), btFabs(sB));
    }

    // Off the face, the nearest point of the triangle is on an edge or a corner.
    btScalar best2 = BT_LARGE_FLOAT;
    btVector3 bestP(0, 0, 0), bestQ(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        btScalar s;
        btVector3 onP, onQ;
        ClosestOfSegments(p0, d, tri[i], tri[(i + 1) % 3] - tri[i], s, onP, onQ);
        if (over && s > t0 - kOverSlack && s < t1 + kOverSlack) continue;  // the face's point is nearer
        btScalar dist2 = (onP - onQ).length2();
        if (dist2 < best2) {
            best2 = dist2;
            bestP = onP;
            bestQ = onQ;
        }
    }
    if (best2 == BT_LARGE_FLOAT) return count;
    const btScalar dist = btSqrt(best2);
    if (dist >= nearestOver) return count;
    btVector3 normal;
    if (dist > btScalar(1e-6)) normal = (bestP - bestQ) / dist;
    else normal = n.dot(p0 + p1 - tri[0] * 2) >= 0 ? n : -n;  // touching the edge: the segment's side
    add(normal, bestQ, dist);
    return count;
}

}  // namespace ts
