#pragma once
// Turns Bullet's contact manifolds into begin-touch and trigger enter/exit events, in a stable order.
#include <cstdint>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/physics/Collision.h"

class btDispatcher;
class btPersistentManifold;
class btCollisionObject;

namespace ts {

class Collider;

class ContactTracker {
public:
    // Contacts at most this far apart count as touching.
    static constexpr float kTouchDistance = 0.01f;

    // Reads the manifolds after a step and queues the events of pairs that began or ended.
    void Collect(btDispatcher& dispatcher);
    // Calls the behaviours. Objects destroyed or deactivated meanwhile are skipped.
    void Dispatch();
    size_t touchingPairs() const { return touching_.size(); }

private:
    struct Pair {
        uint64_t a = 0, b = 0;  // collider ids, a < b
        Collider* ca = nullptr;
        Collider* cb = nullptr;
        const btPersistentManifold* manifold = nullptr;
        bool caIsBody0 = true;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool SameKey(const Pair& o) const { return a == o.a && b == o.b; }
    };
    struct Key {
        uint64_t a = 0, b = 0;
        bool operator<(const Key& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Key& o) const = default;
    };
    struct TriggerPair {
        uint64_t a = 0, b = 0;
        Weak<Collider> ca, cb;
    };
    struct CollisionEvent {
        Weak<Collider> self, other;
        Collision collision;
    };
    struct TriggerEvent {
        Weak<Collider> self, other;
        bool enter = true;
    };

    void Classify(const btPersistentManifold& m);
    void QueueCollision(const Pair& p);
    void FillSide(CollisionEvent& e, const Pair& p, bool sideA);
    void QueueTriggers();
    void QueueTrigger(Collider* self, Collider* other, bool enter);
    void QueueExit(const TriggerPair& gone);
    static Key ObjectKey(const btCollisionObject* a, const btCollisionObject* b);
    static void Deliver(Collider& self, Collider& other, const Collision* collision, bool enter);

    std::vector<Pair> touching_;
    std::vector<Key> prevTouching_;
    std::vector<Key> near_, prevNear_;
    std::vector<Pair> triggers_;
    std::vector<TriggerPair> prevTriggers_, nextTriggers_;
    std::vector<CollisionEvent> collisions_;
    size_t collisionCount_ = 0;
    std::vector<TriggerEvent> triggerEvents_;
};

}  // namespace ts
