#pragma once
#include <LinearMath/btVector3.h>

namespace ts {

// Contacts of a capsule (the segment p0-p1 grown by a radius) with one triangle, in closed form:
// the closest points of the segment and the triangle's face, edges and corners. A capsule lying
// along the face gets a point at each end of the stretch above it, so it rests on two feet.
// Both sides of the triangle push away. A segment that pierces the face goes out the nearer way,
// or, when the space behind the triangle is solid (a tunnel's rock), always to the front (the side
// (b - a) x (c - a) points to), so a limb driven deep into a wall comes back out on its own side.
class CapsuleTriangleContact {
public:
    struct Point {
        btVector3 normal;    // unit, from the triangle towards the capsule
        btVector3 onFace;    // on the triangle
        btScalar distance;   // between the surfaces; below 0 they overlap
    };
    static constexpr int kMaxPoints = 3;

    // Writes the contacts closer than maxDistance into out and returns their number.
    static int Find(const btVector3& p0, const btVector3& p1, btScalar radius, const btVector3* triangle,
                    btScalar maxDistance, bool solidBehind, Point* out);
};

}  // namespace ts
