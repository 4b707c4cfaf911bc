#pragma once
#include <LinearMath/btVector3.h>

namespace ts {

// The contact of a box with a capsule (the segment p0-p1 grown by a radius; a sphere is a capsule
// of no length), in closed form and in the box's frame. The box is Bullet's as GJK and EPA see it:
// a core of the given half extents rounded by its margin. One point, the deepest, as they give,
// but for a capsule lying over a face: a point under each end of it, so that it rests on two
// (the nearer written last).
class BoxCapsuleContact {
public:
    struct Point {
        btVector3 normal;   // unit, from the box towards the capsule
        btVector3 onBox;    // on the box's surface
        btScalar distance;  // between the surfaces; below 0 they overlap
    };

    static constexpr int kMaxPoints = 2;

    // Writes the contacts closer than maxDistance into out and returns their number.
    static int Find(const btVector3& core, btScalar margin, const btVector3& p0, const btVector3& p1,
                    btScalar radius, btScalar maxDistance, Point* out);
};

}  // namespace ts
