/*
 * Finds the earliest moment a moving sphere touches a triangle and reports it to a Bullet convex
 * result callback. A sweep takes the world path into the mesh object's frame once; the triangles
 * then come to processTriangle, from Bullet's tree walk or from a gathered list. Each is tested
 * for a touch at the start, then on its face, then on its edges and corners, and a hit is turned
 * back into world space. The callback's closest fraction is read afresh for each triangle, so an
 * accepted hit shortens the search for the later ones.
 */
#include "engine/physics/SphereMeshSweep.h"

namespace ts {

namespace {

constexpr btScalar kTiny = btScalar(1e-12);

// Closest point of triangle abc to p, by the region p projects into.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    btScalar vc = d1 * d4 - d3 * d2;
    // d1 - d3 is the squared length of ab, so the quotient is the fraction along the edge. With a
    // (0,0,0), b (4,0,0), c (0,4,0) and p (1,-1,0), d1 is 4 and d3 is -12: 4 / 16 puts the point
    // at (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    btScalar denom = va + vb + vc;
    if (btFabs(denom) < kTiny) return a;  // degenerate: the edges and corners decide
    return a + ab * (vb / denom) + ac * (vc / denom);
}

// p lies in the plane of the triangle with unit normal face.
bool InsideTriangle(const btVector3& p, const btVector3* tri, const btVector3& face) {
    // Each edge crossed with the way to p points along face while p is on the inner side; a point
    // on an edge gives 0 and counts as inside. This needs the normal of the triangle's own
    // winding, not one turned towards the sphere.
    for (int i = 0; i < 3; ++i) {
        const btVector3& v = tri[i];
        if ((tri[(i + 1) % 3] - v).cross(p - v).dot(face) < 0) return false;
    }
    return true;
}

// Smallest t in [0, best) where the moving centre comes within r of point v.
bool TouchCorner(const btVector3& s, const btVector3& d, btScalar r, const btVector3& v, btScalar& best) {
    // Solves |m + t d| = r for its smaller root, the moment of entry. With m (-5,0,0), d (10,0,0)
    // and r 1, b is -50, c is 24 and disc is 100, so t = (50 - 10) / 100 = 0.4.
    btVector3 m = s - v;
    btScalar b = m.dot(d), c = m.length2() - r * r, dd = d.length2();
    if (b >= 0 || dd < kTiny) return false;
    btScalar disc = b * b - dd * c;
    if (disc < 0) return false;
    btScalar t = (-b - btSqrt(disc)) / dd;
    if (t < 0 || t >= best) return false;
    best = t;
    return true;
}

// Same for the side of the segment e0-e1 (its ends are corners).
bool TouchEdge(const btVector3& s, const btVector3& d, btScalar r, const btVector3& e0, const btVector3& e1,
               btScalar& best) {
    // The same equation for an endless cylinder round the edge's line, with every term multiplied
    // by ee to save divisions.
    btVector3 e = e1 - e0, m = s - e0;
    btScalar ee = e.length2(), md = m.dot(e), nd = d.dot(e);
    btScalar a = ee * d.length2() - nd * nd;
    if (ee < kTiny || a < kTiny * ee) return false;  // along the edge: the corners decide
    btScalar b = ee * m.dot(d) - nd * md, c = ee * (m.length2() - r * r) - md * md;
    btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    btScalar t = (-b - btSqrt(disc)) / a;
    // A start inside the endless cylinder but beyond the edge's ends gives a negative t; there a
    // corner is met first.
    if (t < 0 || t >= best) return false;
    btScalar u = (md + t * nd) / ee;
    if (u < 0 || u > 1) return false;
    best = t;
    return true;
}

}  // namespace

bool SphereMeshSweep::SweepTriangle(const btVector3& from, const btVector3& motion, btScalar radius,
                                    const btVector3* tri, btScalar maxFraction, Hit& hit) {
    const btVector3 &a = tri[0], &b = tri[1], &c = tri[2];
    btVector3 face = (b - a).cross(c - a);
    bool flat = face.length2() < kTiny;
    if (!flat) face.normalize();

    btVector3 q = ClosestOnTriangle(from, a, b, c);
    btVector3 away = from - q;
    // A start already overlapping is a hit at 0 whatever maxFraction is. With the centre on the
    // triangle itself, away gives no direction, so the normal is the face turned against the
    // motion.
    if (away.length2() < radius * radius) {
        hit.fraction = 0;
        hit.point = q;
        if (away.length2() > kTiny) hit.normal = away.normalized();
        else if (flat) hit.normal = -motion.normalized();
        else hit.normal = face.dot(motion) <= 0 ? face : -face;
        return true;
    }

    btScalar best = maxFraction;
    if (!flat) {
        btVector3 n = face.dot(away) < 0 ? -face : face;  // the side the sphere starts on
        btScalar approach = -motion.dot(n);
        if (approach > 0) {
            // q lies in the plane, so away.dot(n) is the centre's height over it. Height 3, radius
            // 1 and an approach of 8 give t = 2 / 8 = 0.25. A negative t means the sphere already
            // reaches the plane beside the triangle, which leaves the edges and corners to decide.
            btScalar t = (away.dot(n) - radius) / approach;
            if (t >= 0 && t < best) {
                btVector3 onPlane = from + motion * t - n * radius;
                if (InsideTriangle(onPlane, tri, face)) {
                    hit = {t, n, onPlane};
                    return true;  // nothing touches before the face does
                }
            }
        }
    }
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        // Each touch lowers best, so the last one accepted is the earliest. The |= runs every test
        // even after a find, as a later one may still come sooner.
        found |= TouchEdge(from, motion, radius, tri[i], tri[(i + 1) % 3], best);
        found |= TouchCorner(from, motion, radius, tri[i], best);
    }
    if (!found) return false;
    btVector3 centre = from + motion * best;
    hit.fraction = best;
    hit.point = ClosestOnTriangle(centre, a, b, c);
    btVector3 out = centre - hit.point;
    hit.normal = out.length2() > kTiny ? out.normalized() : -motion.normalized();
    return true;
}

SphereMeshSweep::SphereMeshSweep(btCollisionObject& object, btScalar radius, const btVector3& fromLocal,
                                 const btVector3& toLocal, btCollisionWorld::ConvexResultCallback& result)
    : object_(object), radius_(radius), from_(fromLocal), motion_(toLocal - fromLocal), result_(result) {}

void SphereMeshSweep::Sweep(btCollisionObject& object, btBvhTriangleMeshShape& mesh, btScalar radius,
                            const btVector3& from, const btVector3& to, btCollisionWorld::ConvexResultCallback& result) {
    // The pose is taken as rigid, so the radius and the path fractions hold unchanged in the
    // mesh's frame.
    btTransform toLocal = object.getWorldTransform().inverse();
    btVector3 a = toLocal * from, b = toLocal * to;
    SphereMeshSweep sweep(object, radius, a, b, result);
    btVector3 box(radius, radius, radius);
    mesh.performConvexcast(&sweep, a, b, -box, box);
}

void SphereMeshSweep::SweepTriangles(btCollisionObject& object, Triangle* triangles, size_t count, btScalar radius,
                                     const btVector3& from, const btVector3& to,
                                     btCollisionWorld::ConvexResultCallback& result) {
    btTransform toLocal = object.getWorldTransform().inverse();
    SphereMeshSweep sweep(object, radius, toLocal * from, toLocal * to, result);
    for (size_t i = 0; i < count; ++i)
        sweep.processTriangle(triangles[i].corners, triangles[i].part, triangles[i].index);
}

void SphereMeshSweep::processTriangle(btVector3* triangle, int partId, int triangleIndex) {
    Hit hit;
    if (!SweepTriangle(from_, motion_, radius_, triangle, result_.m_closestHitFraction, hit)) return;
    const btTransform& world = object_.getWorldTransform();
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = partId;
    info.m_triangleIndex = triangleIndex;
    // The normal is only rotated, while the point takes the whole pose. info lives on this stack
    // frame, so the callback must not keep its address.
    btCollisionWorld::LocalConvexResult local(&object_, &info, world.getBasis() * hit.normal, world * hit.point,
                                              hit.fraction);
    // The flag says the normal is already in world space; with false the callback would rotate it
    // again.
    result_.addSingleResult(local, true);
}

}  // namespace ts
