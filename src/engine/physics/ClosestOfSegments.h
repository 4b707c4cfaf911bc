#pragma once
#include <LinearMath/btVector3.h>

namespace ts {

// The closest points of the segments p0 + s d1 and q0 + u d2 (s, u in [0, 1]): s and the two points.
// Parallel segments get one of their closest pairs.
void ClosestOfSegments(const btVector3& p0, const btVector3& d1, const btVector3& q0, const btVector3& d2,
                       btScalar& s, btVector3& onP, btVector3& onQ);

}  // namespace ts
