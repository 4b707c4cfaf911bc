#pragma once
// What a behaviour is told when one of its colliders starts touching another one.
#include <vector>

#include "engine/core/Math.h"

namespace ts {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point;                      // world space, halfway between the two surfaces
    Vec3 normal;                     // points from the other collider towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;            // negative when the shapes overlap
};

struct Collision {
    Collider* collider = nullptr;     // the other collider
    GameObject* gameObject = nullptr; // the other collider's object
    Rigidbody* rigidbody = nullptr;   // the other collider's body, null for static geometry
    std::vector<ContactPoint> contacts;
    // Velocity of this side minus the other at the first contact point, taken before the solver
    // separated them: its length is the impact speed.
    Vec3 relativeVelocity;
    Vec3 impulse;  // total impulse the solver applied to this side in the step
};

}  // namespace ts
