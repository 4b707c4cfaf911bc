#pragma once
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/MeshWalkCache.h"
#include "engine/physics/SphereMeshSweep.h"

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

    // What Touches found near a box, kept for sweeps inside that box: the solids whose bounds reach it
    // and the mesh triangles whose bounds do, in the order a sweep visits them.
    struct Near {
        size_t first = 0, count = 0;  // pieces
    };
    // Touches, keeping what it found until Forget. With a cache of its own, a body that looks again
    // near where it looked last time finds the mesh triangles without walking the mesh's tree; `ahead`
    // is where its looks are heading.
    bool Gather(const btVector3& aabbMin, const btVector3& aabbMax, Near& near, MeshWalkCache* cache = nullptr,
                const btVector3& ahead = btVector3(0, 0, 0));
    // Sweep of a sphere, against what was gathered only: the same result as Sweep as long as the swept
    // sphere stays inside the gathered box, without walking the trees again.
    void SweepNear(const Near& near, const btSphereShape& sphere, const btTransform& from, const btTransform& to,
                   btCollisionWorld::ConvexResultCallback& result, btScalar allowedPenetration);
    // True when a sphere swept from `from` to `to` cannot touch anything gathered: its whole way stays on
    // one side of every gathered triangle's plane, further from it than the radius and a hair, and no
    // solid was gathered. SweepNear would find nothing then; this costs a few products per triangle.
    bool Clears(const Near& near, btScalar radius, const btVector3& from, const btVector3& to) const;
    void Forget();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        btCollisionObject* object;
        btDbvtNode* leaf;
    };

    struct Piece {
        btCollisionObject* object;
        const btDbvtNode* leaf;
        size_t firstTriangle, triangleCount;
        bool whole;  // swept as a whole object, not triangle by triangle
    };
    struct Looker;
    bool Look(const btVector3& aabbMin, const btVector3& aabbMax, bool keep, MeshWalkCache* cache,
              const btVector3& ahead);

    btDbvt tree_;
    std::vector<Entry> entries_;
    std::vector<Piece> pieces_;
    std::vector<SphereMeshSweep::Triangle> triangles_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
};

}  // namespace ts
