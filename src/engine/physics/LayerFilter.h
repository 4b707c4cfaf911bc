#pragma once
#include <btBulletCollisionCommon.h>

namespace ts {

// Broadphase pairing: the layers' collision matrix (group and mask bits), no pairs within one
// ignore group, none of two bodies a joint keeps apart, no pairs of static geometry, and no pairs
// between two things that can never move each other (static or kinematic solids), unless one is a
// trigger.
class LayerFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace ts
