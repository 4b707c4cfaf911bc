#pragma once
#include <LinearMath/btVector3.h>

namespace ts {

// The contact of a box with a sphere, in closed form and in the box's frame. The box is Bullet's as
// GJK and EPA see it: a core of the given half extents rounded by its margin. So the nearest point
// of the core gives the contact while the centre is outside the core, and the nearest face of the
// core once it is inside, as EPA's deepest way out does.
class BoxSphereContact {
public:
    struct Point {
        btVector3 normal;   // unit, from the box towards the sphere
        btVector3 onBox;    // on the box's surface
        btScalar distance;  // between the surfaces; below 0 they overlap
    };

    // False when the two are maxDistance or farther apart.
    static bool Find(const btVector3& core, btScalar margin, const btVector3& centre, btScalar radius,
                     btScalar maxDistance, Point& out);
};

}  // namespace ts
