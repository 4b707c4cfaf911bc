#pragma once
#include "engine/core/Math.h"

namespace ts {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    int triangleIndex = -1;          // for mesh colliders
};

}  // namespace ts
