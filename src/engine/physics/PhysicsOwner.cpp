/*
 * Keeps in a Bullet object's user fields which component it stands for, and reads it back. The
 * first index tells whether the untyped pointer is a Rigidbody or a Collider, so it is checked
 * before each cast. The second index holds the ignore group, and the third marks a body kept apart
 * from one outside its group.
 */
#include "engine/physics/PhysicsOwner.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace ts {

void PhysicsOwner::SetBody(btCollisionObject& object, Rigidbody& body) {
    object.setUserIndex(Body);
    object.setUserPointer(&body);
}

void PhysicsOwner::SetCollider(btCollisionObject& object, Collider& collider) {
    object.setUserIndex(Own);
    object.setUserPointer(&collider);
}

Rigidbody* PhysicsOwner::BodyOf(const btCollisionObject& object) {
    if (object.getUserIndex() == Body) return static_cast<Rigidbody*>(object.getUserPointer());
    // An object made for a collider alone answers with whatever body that collider is attached to.
    if (object.getUserIndex() == Own) return static_cast<Collider*>(object.getUserPointer())->attachedRigidbody();
    return nullptr;
}

Collider* PhysicsOwner::ColliderOf(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() == Own) return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() == Body) return static_cast<Rigidbody*>(object.getUserPointer())->ColliderForChild(childIndex);
    return nullptr;
}

void PhysicsOwner::SetIgnoreGroup(btCollisionObject& object, int group) { object.setUserIndex2(group); }

// Two objects in group 3 match; two in group 0 do not, since 0 means no group.
bool PhysicsOwner::SameIgnoreGroup(const btCollisionObject& a, const btCollisionObject& b) {
    // Bullet starts every object at -1: only groups we set count.
    return a.getUserIndex2() > 0 && a.getUserIndex2() == b.getUserIndex2();
}

void PhysicsOwner::SetKeptApartOutsideGroup(btCollisionObject& object, bool outside) {
    object.setUserIndex3(outside ? 1 : 0);
}

bool PhysicsOwner::KeptApart(const btCollisionObject& a, const btCollisionObject& b) {
    // Bullet starts every object at -1. Kept apart is mutual: one side's mark is enough.
    if (a.getUserIndex3() <= 0 || a.getUserIndex() != Body || b.getUserIndex() != Body) return false;
    // Both casts hold because the check above has turned away objects that do not stand for a
    // body.
    return static_cast<const Rigidbody*>(a.getUserPointer())->KeptApartFrom(*static_cast<const Rigidbody*>(b.getUserPointer()));
}

// An object without an owner gets 0, so PhysicsWorld sorts it before those with larger ids.
uint64_t PhysicsOwner::IdOf(const btCollisionObject& object) {
    if (object.getUserIndex() == Own) return static_cast<Collider*>(object.getUserPointer())->id();
    if (object.getUserIndex() == Body) return static_cast<Rigidbody*>(object.getUserPointer())->id();
    return 0;
}

}  // namespace ts
