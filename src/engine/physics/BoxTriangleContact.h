#pragma once
#include <LinearMath/btVector3.h>

namespace ts {

// Contacts of a box with one triangle, in closed form and in the box's frame. The box is Bullet's as
// GJK and EPA see it: a core of the given half extents rounded by a margin, and the triangle may be
// rounded too; `rounding` is the two together. The deepest contact is the one GJK finds while the core
// is clear of the triangle (the nearest points) and EPA's once they overlap (the shortest way out).
// A box face lying on the triangle, or the triangle lying on a box face, gets a point at each corner
// of what the two share, so a trunk rests on its face at once. Both sides of the triangle push away,
// unless the space behind it is solid (a tunnel's rock): then a box through the face goes out the
// front (the side (b - a) x (c - a) points to), as a limb does.
class BoxTriangleContact {
public:
    struct Point {
        btVector3 normal;      // unit, from the triangle towards the box
        btVector3 onTriangle;  // on the triangle's core
        btScalar distance;     // between the rounded surfaces; below 0 they overlap
    };
    // A box face cut down by a triangle has at most seven corners; one more for the deepest point.
    static constexpr int kMaxPoints = 8;

    // Writes the contacts closer than maxDistance into out, the deepest first, and returns their number.
    static int Find(const btVector3& core, const btVector3* triangle, btScalar rounding, btScalar maxDistance,
                    bool solidBehind, Point* out);
};

}  // namespace ts
