#pragma once
#include <btBulletCollisionCommon.h>

#include <vector>

namespace ts {

// The static geometry of a world in a tree of its own, so a continuous-collision sweep visits
// walls and floors only instead of walking past every moving body in the broadphase.
class StaticSweepSet {
public:
    StaticSweepSet() = default;
    StaticSweepSet(const StaticSweepSet&) = delete;
    StaticSweepSet& operator=(const StaticSweepSet&) = delete;

    // Solid, never-moving geometry: what a sweep must not pass. Kinematic bodies carry the static
    // flag too (no mass) but move, and triggers never stop anything.
    static bool Qualifies(const btCollisionObject& object);
    // Call after the object entered the broadphase; others than static geometry are ignored.
    void Add(btCollisionObject& object);
    void Remove(btCollisionObject& object);
    // Takes the bounds the broadphase holds now (static geometry moved by code).
    void Refresh();
    // Conservative: false only when no static triangle or solid comes near the box.
    bool Touches(const btVector3& aabbMin, const btVector3& aabbMax);
    void Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
               btCollisionWorld::ConvexResultCallback& result, btScalar allowedPenetration);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        btCollisionObject* object;
        btDbvtNode* leaf;
    };

    btDbvt tree_;
    std::vector<Entry> entries_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
};

}  // namespace ts
