/*
 * Turns the contact manifolds Bullet leaves after a step into collision enters and trigger enters
 * and exits. Collect sorts the touching collider pairs by id and compares them with the sorted
 * lists kept from the last call, so an event is queued only where a pair appears or, for triggers,
 * disappears. Dispatch then empties the queues and hands the events to behaviours. Collect adds to
 * the queues without clearing them, so it may run several times before one Dispatch. Events hold
 * their colliders weakly, because a handler may destroy one that a later event names.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/core/FetchAhead.h"
#include "engine/physics/PhysicsOwner.h"
#include "engine/physics/Rigidbody.h"

namespace ts {

namespace {

Vec3 ImpactVelocity(const Collider& c, Vec3 point, bool previousStep) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->ImpactVelocityAt(point, previousStep) : Vec3{};
}

// How many manifolds ahead their counts and bodies, their points, and then the colliders touching are
// fetched: the list is walked once a step, and most of it has not been touched since the narrow phase.
constexpr int kManifoldsAhead = 12;
constexpr int kPointsAhead = 6;
constexpr int kCollidersAhead = 3;

// The count and the two bodies sit right after the points.
void FetchCount(const btPersistentManifold& m) {
    FetchAhead::Line(&m.getContactPoint(0) + MANIFOLD_CACHE_SIZE);
}

void FetchPoints(const btPersistentManifold& m) {
    for (int j = 0; j < m.getNumContacts(); ++j) FetchAhead::Line(&m.getContactPoint(j).m_distance1);
}

// The ids of the two colliders at the first point, which the others mostly share.
void FetchColliders(const btPersistentManifold& m) {
    if (m.getNumContacts() == 0 || !m.getBody0()->getUserIndex() || !m.getBody1()->getUserIndex()) return;
    const btManifoldPoint& pt = m.getContactPoint(0);
    if (const Collider* c = PhysicsOwner::ColliderOf(*m.getBody0(), pt.m_index0)) FetchAhead::Line(&c->id());
    if (const Collider* c = PhysicsOwner::ColliderOf(*m.getBody1(), pt.m_index1)) FetchAhead::Line(&c->id());
}

template <typename T>
void SortUnique(std::vector<T>& v) {
    // Equality is derived from operator<, so T needs no other comparison. Four points between the
    // same two colliders push four pairs, of which one is left.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end(), [](const T& x, const T& y) { return !(x < y) && !(y < x); }), v.end());
}

}  // namespace

ContactTracker::Key ContactTracker::ObjectKey(const btCollisionObject* a, const btCollisionObject* b) {
    uint64_t ia = PhysicsOwner::IdOf(*a), ib = PhysicsOwner::IdOf(*b);
    // The smaller id goes first, so ids 7 and 3 give {3, 7} whichever is body 0, and a lookup in a
    // later step finds the same key.
    return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

void ContactTracker::Classify(const btPersistentManifold& m) {
    // Bounds that overlap without a contact point: nothing to report, and neither object is looked at.
    if (m.getNumContacts() == 0) return;
    const btCollisionObject* o0 = m.getBody0();
    const btCollisionObject* o1 = m.getBody1();
    if (!o0->getUserIndex() || !o1->getUserIndex()) return;
    bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    bool touching = false;
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        if (pt.getDistance() > kTouchDistance) continue;
        // Set before the colliders are looked up: a manifold that touches must not count as near,
        // even if it yields no pair.
        touching = true;
        Collider* c0 = PhysicsOwner::ColliderOf(*o0, pt.m_index0);
        Collider* c1 = PhysicsOwner::ColliderOf(*o1, pt.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        Pair p;
        p.manifold = &m;
        // Ordering by id gives a pair the same key in every step, though Bullet may swap the
        // bodies. With ids 9 for c0 and 4 for c1, ca is c1, the key is {4, 9} and caIsBody0 is
        // false, which FillSide uses to find the sides again.
        p.caIsBody0 = c0->id() < c1->id();
        p.ca = p.caIsBody0 ? c0 : c1;
        p.cb = p.caIsBody0 ? c1 : c0;
        p.a = p.ca->id();
        p.b = p.cb->id();
        (trigger ? triggers_ : touching_).push_back(p);
    }
    // Close but not touching: the solver may already be slowing them down for the impact.
    if (!touching && !trigger && m.getNumContacts() > 0) near_.push_back(ObjectKey(o0, o1));
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    touching_.clear();
    triggers_.clear();
    near_.clear();
    const int n = dispatcher.getNumManifolds();
    btPersistentManifold* const* manifolds = dispatcher.getInternalManifoldPointer();
    for (int i = 0; i < n; ++i) {
        // The three distances form a pipeline: the points can be fetched only once the count has
        // arrived, and the collider ids only once the first point has.
        if (i + kManifoldsAhead < n) FetchCount(*manifolds[i + kManifoldsAhead]);
        if (i + kPointsAhead < n) FetchPoints(*manifolds[i + kPointsAhead]);
        if (i + kCollidersAhead < n) FetchColliders(*manifolds[i + kCollidersAhead]);
        Classify(*manifolds[i]);
    }
    SortUnique(touching_);
    SortUnique(triggers_);
    SortUnique(near_);

    // Both lists are sorted, so k only moves forward. With (1,2) and (3,4) before and (1,2) and
    // (2,5) now, the first is matched and skipped, then k stops at (3,4) and (2,5) is queued as
    // new.
    size_t k = 0;
    for (const Pair& p : touching_) {
        Key key{p.a, p.b};
        while (k < prevTouching_.size() && prevTouching_[k] < key) ++k;
        if (k < prevTouching_.size() && prevTouching_[k] == key) continue;
        QueueCollision(p);
    }
    prevTouching_.clear();
    for (const Pair& p : touching_) prevTouching_.push_back({p.a, p.b});
    // Swapped only after the enters are queued, because FillSide still needs the near pairs of the
    // step before.
    prevNear_.swap(near_);
    QueueTriggers();
}

void ContactTracker::QueueCollision(const Pair& p) {
    // Slots are reused and collisionCount_ says how many are filled, so contact vectors keep their
    // memory. Room for both sides is made first.
    if (collisions_.size() < collisionCount_ + 2) collisions_.resize(collisionCount_ + 2);
    FillSide(collisions_[collisionCount_++], p, true);
    FillSide(collisions_[collisionCount_++], p, false);
}

void ContactTracker::FillSide(CollisionEvent& e, const Pair& p, bool sideA) {
    Collider* self = sideA ? p.ca : p.cb;
    Collider* other = sideA ? p.cb : p.ca;
    bool selfIsBody0 = sideA == p.caIsBody0;
    e.self.Reset(self);
    e.other.Reset(other);
    Collision& c = e.collision;
    c.collider = other;
    c.gameObject = &other->gameObject();
    c.rigidbody = other->attachedRigidbody();
    c.contacts.clear();
    c.impulse = {};
    const btPersistentManifold& m = *p.manifold;
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        Collider* c0 = PhysicsOwner::ColliderOf(*m.getBody0(), pt.m_index0);
        Collider* c1 = PhysicsOwner::ColliderOf(*m.getBody1(), pt.m_index1);
        // One manifold can hold points of several collider pairs when a body has several
        // colliders; only those of this pair count. Points beyond kTouchDistance are kept too, so
        // a separation may be positive.
        if ((selfIsBody0 ? c0 : c1) != self || (selfIsBody0 ? c1 : c0) != other) continue;
        // Bullet's normal points from body 1 to body 0.
        Vec3 normal = FromBt(pt.m_normalWorldOnB) * (selfIsBody0 ? 1.f : -1.f);
        Vec3 point = (FromBt(pt.m_positionWorldOnA) + FromBt(pt.m_positionWorldOnB)) * 0.5f;
        c.contacts.push_back({point, normal, self, other, pt.getDistance()});
        c.impulse += normal * pt.getAppliedImpulse();
    }
    if (c.contacts.empty()) {
        c.relativeVelocity = {};
        return;
    }
    // A pair that was close last step may have been slowed by a speculative contact already;
    // the speed it came in with is the one from before that step.
    Vec3 at = c.contacts.front().point;
    // The search relies on Collect having sorted this list. Its keys are objects, not colliders,
    // since a speculative contact slows the whole body.
    bool wasNear = std::binary_search(prevNear_.begin(), prevNear_.end(), ObjectKey(m.getBody0(), m.getBody1()));
    c.relativeVelocity = ImpactVelocity(*self, at, wasNear) - ImpactVelocity(*other, at, wasNear);
}

void ContactTracker::QueueTrigger(Collider* self, Collider* other, bool enter) {
    TriggerEvent e;
    e.self.Reset(self);
    e.other.Reset(other);
    e.enter = enter;
    triggerEvents_.push_back(std::move(e));
}

// A collider that is gone gives null here, and Dispatch drops events with a side missing.
void ContactTracker::QueueExit(const TriggerPair& gone) {
    QueueTrigger(gone.ca.Get(), gone.cb.Get(), false);
    QueueTrigger(gone.cb.Get(), gone.ca.Get(), false);
}

void ContactTracker::QueueTriggers() {
    if (triggers_.empty() && prevTriggers_.empty()) return;
    nextTriggers_.clear();
    size_t k = 0;
    for (const Pair& p : triggers_) {
        // Earlier pairs that sort before the current one have no match left and have ended. With
        // (1,2) and (1,5) before and (1,5) and (2,3) now, (1,2) exits, (1,5) stays silent and
        // (2,3) enters.
        while (k < prevTriggers_.size() && Key{prevTriggers_[k].a, prevTriggers_[k].b} < Key{p.a, p.b}) {
            QueueExit(prevTriggers_[k++]);
        }
        bool known = k < prevTriggers_.size() && prevTriggers_[k].a == p.a && prevTriggers_[k].b == p.b;
        if (known) ++k;
        else {
            QueueTrigger(p.ca, p.cb, true);
            QueueTrigger(p.cb, p.ca, true);
        }
        // Appended in the order of triggers_, so the list is already sorted for the next walk.
        nextTriggers_.push_back({p.a, p.b, Weak<Collider>(p.ca), Weak<Collider>(p.cb)});
    }
    for (; k < prevTriggers_.size(); ++k) QueueExit(prevTriggers_[k]);
    prevTriggers_.swap(nextTriggers_);
}

void ContactTracker::Dispatch() {
    // Enters of both kinds, then exits; each list in pair order.
    for (size_t i = 0; i < collisionCount_; ++i) {
        CollisionEvent& e = collisions_[i];
        Collider* self = e.self.Get();
        Collider* other = e.other.Get();
        if (self && other) Deliver(*self, *other, &e.collision, true);
        e.self.Reset();
        e.other.Reset();
    }
    collisionCount_ = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (TriggerEvent& e : triggerEvents_) {
            if (e.enter != (pass == 0)) continue;
            Collider* self = e.self.Get();
            Collider* other = e.other.Get();
            if (!self || !other) continue;
            // An overlap that ended because one side left the simulation is not an exit.
            if (!e.enter && (!self->inSimulation() || !other->inSimulation())) continue;
            Deliver(*self, *other, nullptr, e.enter);
        }
    triggerEvents_.clear();
}

// Tells the collider's own object first, then its body's object if that is a different one, so no
// behaviour hears the event twice. A handler may destroy, deactivate or add components, so
// everything is checked again before each call and the list is walked by index, not by iterator.
// Losing either collider ends the delivery; losing a target only moves on to the next.
void ContactTracker::Deliver(Collider& self, Collider& other, const Collision* collision, bool enter) {
    Weak<Collider> selfAlive(&self), otherAlive(&other);
    Weak<GameObject> targets[2] = {Weak<GameObject>(&self.gameObject()), Weak<GameObject>()};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        targets[1].Reset(&rb->gameObject());
    for (auto& target : targets)
        for (size_t i = 0;; ++i) {
            if (!selfAlive || !otherAlive || self.destroyed()) return;
            GameObject* g = target.Get();
            if (!g || g->destroyed() || !g->activeInHierarchy() || i >= g->components().size()) break;
            auto* b = dynamic_cast<Behaviour*>(g->components()[i].get());
            if (!b || !b->isActiveAndEnabled()) continue;
            if (collision) b->OnCollisionEnter(*collision);
            else if (enter) b->OnTriggerEnter(other);
            else b->OnTriggerExit(other);
        }
}

}  // namespace ts
