#include "engine/physics/BoxTriangleContact.h"

#include <utility>

#include "engine/physics/ClosestOfSegments.h"

namespace ts {

namespace {

constexpr btScalar kTiny = btScalar(1e-12);
// An edge against an edge must part them by this much more than a face does before it is taken: on a
// flat contact they tie, and the face gives the points to rest on.
constexpr btScalar kEdgeBias = btScalar(1e-4);
// How near the deepest of a face's points must come to the separating axis's figure to be the deepest.
constexpr btScalar kSlack = btScalar(1e-5);
constexpr int kPolygon = 8;

// Where the core and the triangle come nearest, or part least: the direction (from the triangle
// towards the box) and the gap along it, below 0 when they overlap.
struct Axis {
    enum Kind { kTriangleFace, kBoxFace, kEdges };
    btVector3 normal;
    btScalar gap;
    Kind kind;
    int boxAxis, edge;
};

btScalar HalfWidth(const btVector3& core, const btVector3& a) {
    return core.x() * btFabs(a.x()) + core.y() * btFabs(a.y()) + core.z() * btFabs(a.z());
}

// The core's corner furthest along -normal.
btVector3 Lowest(const btVector3& core, const btVector3& normal) {
    return btVector3(normal.x() > 0 ? -core.x() : core.x(), normal.y() > 0 ? -core.y() : core.y(),
                     normal.z() > 0 ? -core.z() : core.z());
}

// Keeps the part of a convex polygon where inward . p >= at; returns how many corners are left.
int Clip(const btVector3* in, int count, const btVector3& inward, btScalar at, btVector3* out) {
    int kept = 0;
    for (int k = 0; k < count; ++k) {
        const btVector3 &a = in[k], &b = in[(k + 1) % count];
        const btScalar fa = inward.dot(a) - at, fb = inward.dot(b) - at;
        if (fa >= 0) out[kept++] = a;
        if ((fa >= 0) != (fb >= 0)) out[kept++] = a + (b - a) * (fa / (fa - fb));
    }
    return kept;
}

struct Triangle {
    const btVector3* v;
    btVector3 edge[3];
    btVector3 normal;  // unit, (b - a) x (c - a)

    // The face of the core turned towards the triangle (against normal), cut down to the part over
    // the triangle: the prism its edges raise along its normal.
    int FaceOver(const btVector3& core, const btVector3& towardsBox, btVector3* polygon) const {
        int i = 0;
        for (int k = 1; k < 3; ++k)
            if (btFabs(towardsBox[k]) > btFabs(towardsBox[i])) i = k;
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        const btScalar side = towardsBox[i] > 0 ? -core[i] : core[i];
        btVector3 a[kPolygon], b[kPolygon];
        const btScalar corners[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (int c = 0; c < 4; ++c) {
            a[c][i] = side;
            a[c][j] = corners[c][0] * core[j];
            a[c][k] = corners[c][1] * core[k];
        }
        int count = 4;
        btVector3* from = a;
        btVector3* to = b;
        for (int e = 0; e < 3 && count > 0; ++e) {
            const btVector3 inward = normal.cross(edge[e]);
            count = Clip(from, count, inward, inward.dot(v[e]), to);
            std::swap(from, to);
        }
        for (int c = 0; c < count; ++c) polygon[c] = from[c];
        return count;
    }

    // The triangle cut down to the part under the core's face across axis i.
    int UnderFace(const btVector3& core, int i, btVector3* polygon) const {
        btVector3 a[kPolygon] = {v[0], v[1], v[2]}, b[kPolygon];
        int count = 3;
        btVector3* from = a;
        btVector3* to = b;
        for (int k = 1; k < 3 && count > 0; ++k) {
            const int axis = (i + k) % 3;
            for (btScalar sign : {btScalar(1), btScalar(-1)}) {
                btVector3 inward(0, 0, 0);
                inward[axis] = sign;
                count = Clip(from, count, inward, -core[axis], to);
                std::swap(from, to);
                if (count == 0) break;
            }
        }
        for (int c = 0; c < count; ++c) polygon[c] = from[c];
        return count;
    }

    bool Over(const btVector3& p) const {
        for (int e = 0; e < 3; ++e)
            if (normal.cross(edge[e]).dot(p - v[e]) < 0) return false;
        return true;
    }

    // The nearest points of a core clear of the triangle: a corner of one against the other's face, or
    // an edge of one against an edge of the other.
    btScalar Nearest(const btVector3& core, btVector3& onBox, btVector3& onTriangle) const {
        btScalar best2 = BT_LARGE_FLOAT;
        auto keep = [&](const btVector3& p, const btVector3& q) {
            const btScalar d2 = (p - q).length2();
            if (d2 < best2) {
                best2 = d2;
                onBox = p;
                onTriangle = q;
            }
        };
        for (int k = 0; k < 3; ++k) {
            btVector3 q = v[k];
            for (int i = 0; i < 3; ++i) q[i] = btClamped(q[i], -core[i], core[i]);
            keep(q, v[k]);
        }
        for (int c = 0; c < 8; ++c) {
            const btVector3 corner((c & 1) ? core.x() : -core.x(), (c & 2) ? core.y() : -core.y(),
                                   (c & 4) ? core.z() : -core.z());
            const btVector3 below = corner - normal * normal.dot(corner - v[0]);
            if (Over(below)) keep(corner, below);
        }
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3, k = (i + 2) % 3;
            btVector3 along(0, 0, 0);
            along[i] = 2 * core[i];
            for (int c = 0; c < 4; ++c) {
                btVector3 start(0, 0, 0);
                start[i] = -core[i];
                start[j] = (c & 1) ? core[j] : -core[j];
                start[k] = (c & 2) ? core[k] : -core[k];
                for (int e = 0; e < 3; ++e) {
                    btScalar s;
                    btVector3 p, q;
                    ClosestOfSegments(start, along, v[e], edge[e], s, p, q);
                    keep(p, q);
                }
            }
        }
        return btSqrt(best2);
    }
};

}  // namespace

int BoxTriangleContact::Find(const btVector3& core, const btVector3* v, btScalar rounding, btScalar maxDistance,
                             bool solidBehind, Point* out) {
    Triangle tri{v, {v[1] - v[0], v[2] - v[1], v[0] - v[2]}, {}};
    tri.normal = tri.edge[0].cross(v[2] - v[0]);
    const btScalar n2 = tri.normal.length2();
    if (n2 < kTiny) return 0;
    tri.normal /= btSqrt(n2);
    const btScalar limit = rounding + maxDistance;

    // Separating axes: the triangle's normal, the box's faces, an edge of each.
    Axis best{btVector3(0, 0, 0), -BT_LARGE_FLOAT, Axis::kTriangleFace, 0, 0};
    auto consider = [&](const btVector3& a, Axis::Kind kind, int boxAxis, int edge, btScalar bias) {
        const btScalar half = HalfWidth(core, a);
        const btScalar p0 = a.dot(v[0]), p1 = a.dot(v[1]), p2 = a.dot(v[2]);
        const btScalar below = -half - btMax(p0, btMax(p1, p2));  // the triangle on the -a side
        const btScalar above = btMin(p0, btMin(p1, p2)) - half;   // on the +a side
        const btScalar gap = btMax(below, above);
        if (gap > limit) return false;
        if (gap - bias > best.gap) best = {below >= above ? a : -a, gap, kind, boxAxis, edge};
        return true;
    };
    if (!consider(tri.normal, Axis::kTriangleFace, 0, 0, 0)) return 0;
    for (int i = 0; i < 3; ++i) {
        btVector3 a(0, 0, 0);
        a[i] = 1;
        if (!consider(a, Axis::kBoxFace, i, 0, 0)) return 0;
    }
    for (int i = 0; i < 3; ++i)
        for (int e = 0; e < 3; ++e) {
            btVector3 unit(0, 0, 0);
            unit[i] = 1;
            btVector3 a = unit.cross(tri.edge[e]);
            const btScalar a2 = a.length2();
            if (a2 < btScalar(1e-10) * tri.edge[e].length2()) continue;  // the edge runs along the box's axis
            if (!consider(a / btSqrt(a2), Axis::kEdges, i, e, kEdgeBias)) return 0;
        }

    int count = 0;
    btScalar nearest = BT_LARGE_FLOAT;
    // The deepest point goes first: a touch begins where GJK's one point would be.
    auto add = [&](const btVector3& normal, const btVector3& onTriangle, btScalar gap) {
        nearest = btMin(nearest, gap);
        if (gap - rounding >= maxDistance || count == kMaxPoints) return;
        out[count] = {normal, onTriangle, gap - rounding};
        if (out[count].distance < out[0].distance) std::swap(out[0], out[count]);
        ++count;
    };
    btVector3 polygon[kPolygon];

    // Through the face with rock behind it: back out the front, from the part of the box over the face.
    if (solidBehind && best.gap < 0) {
        const int corners = tri.FaceOver(core, tri.normal, polygon);
        if (corners > 0) {
            for (int c = 0; c < corners; ++c) {
                const btScalar gap = tri.normal.dot(polygon[c] - v[0]);
                add(tri.normal, polygon[c] - tri.normal * gap, gap);
            }
            return count;
        }
    }

    const btVector3& normal = best.normal;
    btVector3 deepest(0, 0, 0);  // on the triangle, where the shortest way out pushes
    if (best.kind == Axis::kTriangleFace) {
        const int corners = tri.FaceOver(core, normal, polygon);
        for (int c = 0; c < corners; ++c) {
            const btScalar gap = normal.dot(polygon[c] - v[0]);
            add(normal, polygon[c] - normal * gap, gap);
        }
        const btVector3 corner = Lowest(core, normal);
        deepest = corner - normal * normal.dot(corner - v[0]);
    } else if (best.kind == Axis::kBoxFace) {
        const int i = best.boxAxis;
        const int corners = tri.UnderFace(core, i, polygon);
        const btScalar side = normal[i] > 0 ? 1 : -1;
        for (int c = 0; c < corners; ++c) add(normal, polygon[c], -core[i] - side * polygon[c][i]);
        int k = 0;
        for (int m = 1; m < 3; ++m)
            if (normal.dot(v[m]) > normal.dot(v[k])) k = m;
        deepest = v[k];
    } else {
        btVector3 start = Lowest(core, normal), along(0, 0, 0);
        start[best.boxAxis] = -core[best.boxAxis];
        along[best.boxAxis] = 2 * core[best.boxAxis];
        btScalar s;
        btVector3 onBox(0, 0, 0);
        ClosestOfSegments(start, along, v[best.edge], tri.edge[best.edge], s, onBox, deepest);
    }
    if (nearest <= best.gap + kSlack) return count;  // a point of the face is the deepest
    if (best.gap <= 0) {
        add(normal, deepest, best.gap);
        return count;
    }
    // Clear of each other, but nearest off the axis (corner to edge, or edge to edge): find the pair.
    btVector3 onBox(0, 0, 0), onTriangle(0, 0, 0);
    const btScalar gap = tri.Nearest(core, onBox, onTriangle);
    if (gap < nearest - kSlack && gap > kTiny) add((onBox - onTriangle) / gap, onTriangle, gap);
    return count;
}

}  // namespace ts
