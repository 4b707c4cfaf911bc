/*
 * Finds a sphere's contact by clamping its centre to the box's core: an offset left over gives
 * normal and gap, while a centre inside the core leaves through the nearest face.
 */
#include "engine/physics/BoxSphereContact.h"

namespace ts {

bool BoxSphereContact::Find(const btVector3& core, btScalar margin, const btVector3& centre, btScalar radius,
                            btScalar maxDistance, Point& out) {
    const btScalar rounding = margin + radius;
    btVector3 onCore = centre;
    for (int i = 0; i < 3; ++i) onCore[i] = btClamped(centre[i], -core[i], core[i]);
    const btVector3 off = centre - onCore;
    const btScalar gap2 = off.length2();
    // Below this squared gap the offset is too short to give a dependable direction.
    if (gap2 > btScalar(1e-12)) {
        const btScalar gap = btSqrt(gap2);
        if (gap - rounding >= maxDistance) return false;
        const btVector3 normal = off / gap;
        out = {normal, onCore + normal * margin, gap - rounding};
        return true;
    }
    // Inside the core: out through the nearest face.
    int face = 0;
    btScalar depth = core[0] - btFabs(centre[0]);
    for (int i = 1; i < 3; ++i) {
        const btScalar d = core[i] - btFabs(centre[i]);
        if (d < depth) {
            depth = d;
            face = i;
        }
    }
    const btScalar side = centre[face] >= 0 ? 1 : -1;
    btVector3 normal(0, 0, 0);
    normal[face] = side;
    btVector3 onBox = centre;
    onBox[face] = side * (core[face] + margin);
    // Core half extents 1, margin 0.04, radius 0.5, centre (0.9, 0, 0): depth 0.1, distance -0.64,
    // point at x 1.04.
    out = {normal, onBox, -(depth + rounding)};
    return true;
}

}  // namespace ts
