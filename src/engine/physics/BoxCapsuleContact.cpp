#include "engine/physics/BoxCapsuleContact.h"

#include <utility>

namespace ts {

namespace {

constexpr btScalar kTiny = btScalar(1e-12);
// An edge axis must be this much shallower than a face's to be taken: on a tie the face's
// normal is the steadier one.
constexpr btScalar kFaceBias = btScalar(1e-5);
// Parameter slack below which a stretch over a face is one point.
constexpr btScalar kOverSlack = btScalar(1e-4);

btScalar OutsideSquared(const btVector3& p, const btVector3& half) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
        btScalar out = btFabs(p[i]) - half[i];
        if (out > 0) sum += out * out;
    }
    return sum;
}

// The parameter of the point of p0 + t d (t in [0, 1]) nearest the box of the given half extents.
// The squared distance is a convex quadratic between the places where a coordinate crosses a face;
// on each piece its minimum is found in closed form. A stretch equally near (lying along a face)
// gives its middle.
btScalar NearestOnSegment(const btVector3& p0, const btVector3& d, const btVector3& half, btScalar& nearest2) {
    btScalar cuts[8];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < kTiny) continue;
        for (btScalar side : {-half[i], half[i]}) {
            btScalar t = (side - p0[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    cuts[n++] = 1;
    // At most eight: sorted in place.
    for (int i = 1; i < n; ++i)
        for (int k = i; k > 0 && cuts[k] < cuts[k - 1]; --k) std::swap(cuts[k], cuts[k - 1]);
    btScalar best = 0;
    nearest2 = BT_LARGE_FLOAT;
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar a = cuts[k], b = cuts[k + 1];
        const btVector3 mid = p0 + d * ((a + b) / 2);
        btScalar curve = 0, slope = 0;
        for (int i = 0; i < 3; ++i) {
            if (btFabs(mid[i]) <= half[i]) continue;
            const btScalar face = mid[i] > 0 ? half[i] : -half[i];
            curve += d[i] * d[i];
            slope += d[i] * (p0[i] - face);
        }
        const btScalar t = curve < kTiny ? (a + b) / 2 : btClamped(-slope / curve, a, b);
        const btScalar dist2 = OutsideSquared(p0 + d * t, half);
        if (dist2 < nearest2) {
            nearest2 = dist2;
            best = t;
        }
    }
    return best;
}

// Cuts [t0, t1] down to the stretch of p0 + t d inside the box's slabs across every axis but one.
bool SpanOverFace(const btVector3& p0, const btVector3& d, const btVector3& half, int axis, btScalar& t0,
                  btScalar& t1) {
    for (int i = 0; i < 3; ++i) {
        if (i == axis) continue;
        if (btFabs(d[i]) < kTiny) {
            if (btFabs(p0[i]) > half[i]) return false;
            continue;
        }
        btScalar a = (-half[i] - p0[i]) / d[i], b = (half[i] - p0[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = btMax(t0, a);
        t1 = btMin(t1, b);
    }
    return t0 <= t1;
}

// The capsule's core reaches into the box's core: the shortest way out of it, over the box's three
// face normals and its three edge directions crossed with the segment. The distance is the
// cores' (the margin and the radius are added by the caller), the point on the box's core.
BoxCapsuleContact::Point Overlap(const btVector3& half, const btVector3& p0, const btVector3& d) {
    const btVector3 p1 = p0 + d;
    btScalar depth = BT_LARGE_FLOAT;
    btVector3 normal(0, 0, 1);
    int face = -1, edge = -1;
    for (int k = 0; k < 6; ++k) {
        btVector3 axis(0, 0, 0);
        if (k < 3) {
            axis[k] = 1;
        } else {
            btVector3 e(0, 0, 0);
            e[k - 3] = 1;
            axis = d.cross(e);
            btScalar len2 = axis.length2();
            if (len2 < btScalar(1e-10) * d.length2() || len2 < kTiny) continue;
            axis /= btSqrt(len2);
        }
        const btScalar reach = half.dot(axis.absolute());
        const btScalar s0 = axis.dot(p0), s1 = axis.dot(p1);
        const btScalar up = reach - btMin(s0, s1), down = btMax(s0, s1) + reach;
        const btScalar here = btMin(up, down) + (k < 3 ? 0 : kFaceBias);
        if (here < depth) {
            depth = here;
            normal = up <= down ? axis : -axis;
            face = k < 3 ? k : -1;
            edge = k < 3 ? -1 : k - 3;
        }
    }
    if (edge >= 0) depth -= kFaceBias;

    // The capsule's deepest point along the normal.
    btScalar t;
    const btScalar along = normal.dot(d);
    if (edge >= 0) {
        // Against the box's edge along that axis that leads in the normal's direction.
        btVector3 corner(0, 0, 0), dir(0, 0, 0);
        for (int i = 0; i < 3; ++i) corner[i] = i == edge ? -half[i] : (normal[i] >= 0 ? half[i] : -half[i]);
        dir[edge] = 2 * half[edge];
        // Closest points of two lines, the segment's parameter kept within it.
        const btVector3 r = p0 - corner;
        const btScalar a = d.dot(d), b = d.dot(dir), e = dir.dot(dir), c = d.dot(r), f = dir.dot(r);
        const btScalar denom = a * e - b * b;
        t = denom > kTiny ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0.5);
    } else if (btFabs(along) < btScalar(1e-6) * btMax(btScalar(1), d.length())) {
        btScalar t0 = 0, t1 = 1;
        t = SpanOverFace(p0, d, half, face, t0, t1) ? (t0 + t1) / 2 : btScalar(0.5);
    } else {
        t = along > 0 ? 0 : 1;
    }
    const btVector3 deepest = p0 + d * t;
    return {normal, deepest + normal * (half.dot(normal.absolute()) - normal.dot(deepest)), -depth};
}

}  // namespace

int BoxCapsuleContact::Find(const btVector3& core, btScalar margin, const btVector3& p0, const btVector3& p1,
                            btScalar radius, btScalar maxDistance, Point* out) {
    const btVector3 d = p1 - p0;
    btScalar nearest2;
    const btScalar t = NearestOnSegment(p0, d, core, nearest2);
    if (nearest2 <= kTiny) {
        out[0] = Overlap(core, p0, d);
        out[0].onBox += out[0].normal * margin;
        out[0].distance -= margin + radius;
        return 1;
    }
    const btScalar gap = btSqrt(nearest2);
    const btScalar rounding = margin + radius;
    if (gap - rounding >= maxDistance) return 0;
    const btVector3 q = p0 + d * t;
    btVector3 onCore = q;
    int outside = 0, face = 0;
    for (int i = 0; i < 3; ++i) {
        onCore[i] = btClamped(q[i], -core[i], core[i]);
        if (onCore[i] != q[i]) {
            ++outside;
            face = i;
        }
    }
    // Over a face, the stretch of the segment above it gets a point under each end, so a limb
    // lying on a trunk rests on two; it is a straight line, its nearest point is one of them.
    btScalar t0 = 0, t1 = 1;
    if (outside == 1 && SpanOverFace(p0, d, core, face, t0, t1) && t1 - t0 > kOverSlack) {
        const btScalar side = q[face] > 0 ? 1 : -1;
        btVector3 normal(0, 0, 0);
        normal[face] = side;
        int count = 0;
        for (btScalar end : {t0, t1}) {
            btVector3 p = p0 + d * end;
            const btScalar height = side * p[face] - core[face];
            if (height <= 0 || height - rounding >= maxDistance) continue;
            p[face] = side * (core[face] + margin);
            out[count++] = {normal, p, height - rounding};
        }
        // The nearer last: a manifold merges points closer than its breaking threshold, the later kept.
        if (count == 2 && out[1].distance > out[0].distance) std::swap(out[0], out[1]);
        if (count > 0) return count;
    }
    const btVector3 normal = (q - onCore) / gap;
    out[0] = {normal, onCore + normal * margin, gap - rounding};
    return 1;
}

}  // namespace ts
