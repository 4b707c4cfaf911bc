#pragma once
// Which component a Bullet collision object stands for. Components set the user pointer while the
// object is in the world and remove the object before they go, so the pointer never dangles.
#include <cstdint>

class btCollisionObject;

namespace ts {

class Collider;
class Rigidbody;

class PhysicsOwner {
public:
    enum Kind : int { None = 0, Body = 1, Own = 2 };

    static void SetBody(btCollisionObject& object, Rigidbody& body);
    static void SetCollider(btCollisionObject& object, Collider& collider);
    static Rigidbody* BodyOf(const btCollisionObject& object);
    // The collider hit; childIndex picks the part of a body made of several colliders.
    static Collider* ColliderOf(const btCollisionObject& object, int childIndex);
    // Objects sharing a group above 0 are never paired; see Rigidbody::SetIgnoreGroup.
    static void SetIgnoreGroup(btCollisionObject& object, int group);
    static bool SameIgnoreGroup(const btCollisionObject& a, const btCollisionObject& b);
    // Two bodies joined by a joint that keeps them from touching; see Rigidbody::KeepApart. Only a body
    // marked as kept apart from one outside its ignore group has its list looked at.
    static void SetKeptApartOutsideGroup(btCollisionObject& object, bool outside);
    static bool KeptApart(const btCollisionObject& a, const btCollisionObject& b);
    // Stable id of the body or collider behind the object.
    static uint64_t IdOf(const btCollisionObject& object);
};

}  // namespace ts
