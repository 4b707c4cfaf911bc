#include "engine/physics/SleeperHold.h"

namespace ts {

namespace {

// A contact point made in this step's collision pass: existing points age by one at each pass.
constexpr int kNewPointLife = 1;

bool Awake(const btCollisionObject& object) { return object.isActive() && !object.isStaticOrKinematicObject(); }

}  // namespace

SleeperHold::SleeperHold() {
    // Static, outside every island and never woken: the solver maps it to its fixed body.
    fixed_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    fixed_.forceActivationState(ISLAND_SLEEPING);
    fixed_.setIslandTag(-1);
}

void SleeperHold::Hold(btDispatcher& dispatcher) {
    held_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (!a->hasContactResponse() || !b->hasContactResponse()) continue;
        if (Sleeping(*a) && Awake(*b)) {
            held_.push_back({manifold, a, true});
            manifold->setBodies(&fixed_, b);
        } else if (Sleeping(*b) && Awake(*a)) {
            held_.push_back({manifold, b, false});
            manifold->setBodies(a, &fixed_);
        }
    }
}

void SleeperHold::Release(std::vector<btCollisionObject*>& shaken) {
    for (const Held& h : held_) {
        btPersistentManifold& m = *h.manifold;
        if (h.first) m.setBodies(h.sleeper, m.getBody1());
        else m.setBodies(m.getBody0(), h.sleeper);
        const btRigidBody* body = btRigidBody::upcast(h.sleeper);
        if (!body) continue;
        btScalar impulse = 0;
        for (int p = 0; p < m.getNumContacts(); ++p) {
            const btManifoldPoint& point = m.getContactPoint(p);
            if (point.getLifeTime() <= kNewPointLife) impulse += point.getAppliedImpulse();
        }
        // The speed those impulses would give it if it were free.
        if (impulse * body->getInvMass() > body->getLinearSleepingThreshold())
            shaken.push_back(const_cast<btCollisionObject*>(h.sleeper));
    }
    held_.clear();
}

}  // namespace ts
