#include "engine/physics/LayerFilter.h"

#include "engine/physics/PhysicsOwner.h"

namespace ts {

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (PhysicsOwner::SameIgnoreGroup(*a, *b)) return false;
    // Bullet would keep such a pair and look it up in both bodies' lists of joined bodies on every step,
    // for every pair either body is in.
    if (PhysicsOwner::KeptApart(*a, *b)) return false;
    if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject()) return true;
    // Two pieces of static geometry never wake, so they never touch, trigger or not: a pair of them would
    // only be looked at and skipped every step (hundreds, where a field of pads lies inside a trigger).
    if (a->isStaticObject() && !a->isKinematicObject() && b->isStaticObject() && !b->isKinematicObject()) return false;
    return a->hasContactResponse() != b->hasContactResponse();
}

}  // namespace ts
