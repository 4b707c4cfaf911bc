/*
 * Keeps static objects in a bounding volume tree of its own and answers box looks and convex
 * sweeps against them. Add, Remove and Refresh keep the entries and the tree's leaves in step,
 * with bounds taken from the broadphase proxies. Gather appends the objects and mesh triangles
 * near a box to two shared lists and hands back a Near, the range of pieces it added. Clears and
 * SweepNear answer from that range without walking the tree. Forget empties both lists, so a Near
 * taken before it must not be used after it.
 */
#include "engine/physics/StaticSweepSet.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "engine/physics/SphereMeshSweep.h"

namespace ts {

namespace {

// How much wider than a look the triangles kept for a body's next looks reach all round.
constexpr btScalar kCacheMargin = btScalar(0.1);
// How much further than its radius a sphere's way must stay from a triangle's plane to be called clear of
// it: far more than the rounding of the sweep's own float arithmetic, so that a sweep could not find it
// touching either.
constexpr btScalar kClearHair = btScalar(0.002);

// Both ends on the same side of the triangle's plane, each further from it than reach.
bool OneSideBeyond(const btVector3* corners, const btVector3& a, const btVector3& b, btScalar reach) {
    // The normal is not of unit length, so da and db are heights times its length, and the squares
    // are compared to spare a root. With normal length 2, reach 0.5 and height 1, da is 2 and far2
    // is 1: 4 > 1 passes. A triangle without area has a zero normal and fails, so it is not called
    // clear.
    btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    btScalar da = normal.dot(a - corners[0]), db = normal.dot(b - corners[0]);
    btScalar far2 = reach * reach * normal.length2();
    return da * db > 0 && da * da > far2 && db * db > far2;
}

btDbvtVolume BoundsOf(const btBroadphaseProxy& proxy) { return btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax); }

// Bounds of the shape over its whole way.
btDbvtVolume SweptBounds(const btConvexShape& shape, const btTransform& from, const btTransform& to) {
    // The two end boxes together hold the whole way as long as the shape does not turn between
    // them; a sphere may turn freely.
    btVector3 min0, max0, min1, max1;
    shape.getAabb(from, min0, max0);
    shape.getAabb(to, min1, max1);
    min0.setMin(min1);
    max0.setMax(max1);
    return btDbvtVolume::FromMM(min0, max0);
}

bool SameBounds(const btDbvtVolume& a, const btDbvtVolume& b) { return a.Mins() == b.Mins() && a.Maxs() == b.Maxs(); }

// Visits the leaves a sweep's bounds reach. The pointers are borrowed for one walk, and sphere is
// null when the swept shape is something else, which sends meshes to Bullet's own convex cast as
// well.
struct LeafQuery : btDbvt::ICollide {
    const btConvexShape* shape;
    const btSphereShape* sphere;  // the common case, swept exactly against meshes
    const btTransform* from;
    const btTransform* to;
    btCollisionWorld::ConvexResultCallback* result;
    btScalar allowedPenetration;

    void Process(const btDbvtNode* leaf) override {
        if (result->m_closestHitFraction == btScalar(0)) return;  // nothing can come earlier
        auto* object = static_cast<btCollisionObject*>(leaf->data);
        if (!result->needsCollision(object->getBroadphaseHandle())) return;
        btCollisionShape* target = object->getCollisionShape();
        if (sphere && target->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            SphereMeshSweep::Sweep(*object, *static_cast<btBvhTriangleMeshShape*>(target), sphere->getRadius(),
                                   from->getOrigin(), to->getOrigin(), *result);
            return;
        }
        btCollisionWorld::objectQuerySingle(shape, *from, *to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), *result, allowedPenetration);
    }
};

// Takes triangles in the mesh's frame, with min and max in that frame too. The test compares the
// triangle's own bounds with the box, so a slanting one may be kept without meeting it; that costs
// time but loses no touch.
struct NearTriangles : btTriangleCallback {
    btVector3 min, max;
    std::vector<SphereMeshSweep::Triangle>* kept = nullptr;
    bool found = false;
    void processTriangle(btVector3* triangle, int part, int index) override {
        if (!TestTriangleAgainstAabb2(triangle, min, max)) return;
        found = true;
        if (kept) kept->push_back({{triangle[0], triangle[1], triangle[2]}, part, index});
    }
};

}  // namespace

// One visitor for two uses: with keepIn set it records each find in the set's lists, without it
// only the answer in found matters. The box and ahead are in world space and are turned into each
// object's frame on the way.
struct StaticSweepSet::Looker : btDbvt::ICollide {
    btVector3 min, max;
    StaticSweepSet* keepIn = nullptr;  // else the first find is enough
    MeshWalkCache* cache = nullptr;
    btVector3 ahead{0, 0, 0};
    bool found = false;

    void Process(const btDbvtNode* leaf) override {
        if (found && !keepIn) return;
        auto* object = static_cast<btCollisionObject*>(leaf->data);
        const btCollisionShape* shape = object->getCollisionShape();
        if (!shape->isConcave()) {
            found = true;  // a solid whose bounds the box reaches: near enough to sweep
            if (keepIn) keepIn->pieces_.push_back({object, leaf, 0, 0, true});
            return;
        }
        // Of a mesh, the triangles; other concave shapes are swept whole.
        bool mesh = shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
        NearTriangles triangles;
        triangles.kept = keepIn && mesh ? &keepIn->triangles_ : nullptr;
        // Taken before the walk, so that the growth of the list afterwards is this mesh's triangle
        // count. Indices are kept and not pointers, since the list may move as it grows.
        size_t first = keepIn ? keepIn->triangles_.size() : 0;
        const btTransform& pose = object->getWorldTransform();
        // The result is the axis-aligned box round the turned one, so it can only grow: half
        // extents of 1 turned by 45 degrees about one axis become about 1.41 on the other two.
        btTransformAabb(min, max, 0, pose.inverse(), triangles.min, triangles.max);
        if (mesh && cache) {
            auto& bvh = const_cast<btBvhTriangleMeshShape&>(static_cast<const btBvhTriangleMeshShape&>(*shape));
            // ahead is an offset and not a point, so only the inverse rotation, the transposed
            // basis, applies to it.
            cache->ProcessAllTriangles(bvh, triangles, triangles.min, triangles.max,
                                       pose.getBasis().transpose() * ahead, kCacheMargin);
        } else {
            static_cast<const btConcaveShape*>(shape)->processAllTriangles(&triangles, triangles.min, triangles.max);
        }
        if (!triangles.found) return;
        found = true;
        // Only a mesh has triangles recorded; another concave shape is marked whole, with a count
        // of 0.
        if (keepIn) keepIn->pieces_.push_back({object, leaf, first, keepIn->triangles_.size() - first, !mesh});
    }
};

bool StaticSweepSet::Qualifies(const btCollisionObject& object) {
    return object.isStaticObject() && !object.isKinematicObject() && object.hasContactResponse();
}

void StaticSweepSet::Add(btCollisionObject& object) {
    // The bounds come from the broadphase proxy, so an object must be in the broadphase before it
    // is added here.
    if (!Qualifies(object) || !object.getBroadphaseHandle()) return;
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.object == &object; });
    if (found != entries_.end()) return;
    entries_.push_back({&object, tree_.insert(BoundsOf(*object.getBroadphaseHandle()), &object)});
}

void StaticSweepSet::Remove(btCollisionObject& object) {
    // Searches by address and not by Qualifies, so an object whose flags have changed since Add is
    // still taken out.
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.object == &object; });
    if (found == entries_.end()) return;
    // The leaf goes first, while the entry still holds it. Pieces gathered earlier keep pointing
    // at this leaf and object, so they must not be used after this.
    tree_.remove(found->leaf);
    entries_.erase(found);
}

void StaticSweepSet::Refresh() {
    for (Entry& e : entries_) {
        const btBroadphaseProxy* proxy = e.object->getBroadphaseHandle();
        if (!proxy) continue;
        btDbvtVolume now = BoundsOf(*proxy);
        // Unchanged bounds leave the leaf where it is and spare the tree an update.
        if (!SameBounds(now, e.leaf->volume)) tree_.update(e.leaf, now);
    }
}

bool StaticSweepSet::Look(const btVector3& aabbMin, const btVector3& aabbMax, bool keep, MeshWalkCache* cache,
                          const btVector3& ahead) {
    if (!tree_.m_root) return false;
    Looker look;
    look.min = aabbMin;
    look.max = aabbMax;
    look.keepIn = keep ? this : nullptr;
    look.cache = cache;
    look.ahead = ahead;
    tree_.collideTVNoStackAlloc(tree_.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), stack_, look);
    return look.found;
}

bool StaticSweepSet::Touches(const btVector3& aabbMin, const btVector3& aabbMax) {
    return Look(aabbMin, aabbMax, false, nullptr, btVector3(0, 0, 0));
}

bool StaticSweepSet::Gather(const btVector3& aabbMin, const btVector3& aabbMax, Near& near, MeshWalkCache* cache,
                            const btVector3& ahead) {
    // The range works because one look appends its pieces in a row. Later looks only append, so
    // earlier ranges stay good until Forget.
    near.first = pieces_.size();
    bool found = Look(aabbMin, aabbMax, true, cache, ahead);
    near.count = pieces_.size() - near.first;
    return found;
}

// False means only that the way could not be shown clear, not that something is touched. An empty
// range is clear, and a piece kept whole has no triangles to judge by, so it gives false.
bool StaticSweepSet::Clears(const Near& near, btScalar radius, const btVector3& from, const btVector3& to) const {
    const btScalar reach = radius + kClearHair;
    for (size_t i = near.first; i < near.first + near.count; ++i) {
        const Piece& p = pieces_[i];
        if (p.whole) return false;
        const btTransform& pose = p.object->getWorldTransform();
        btVector3 a = pose.invXform(from), b = pose.invXform(to);
        for (size_t t = p.firstTriangle; t < p.firstTriangle + p.triangleCount; ++t)
            if (!OneSideBeyond(triangles_[t].corners, a, b, reach)) return false;
    }
    return true;
}

void StaticSweepSet::Forget() {
    // Clearing keeps the vectors' capacity, so the next looks reuse the memory.
    pieces_.clear();
    triangles_.clear();
}

void StaticSweepSet::Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                           btCollisionWorld::ConvexResultCallback& result, btScalar allowedPenetration) {
    if (!tree_.m_root) return;
    LeafQuery query;
    query.shape = &shape;
    query.sphere = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE ? static_cast<const btSphereShape*>(&shape) : nullptr;
    query.from = &from;
    query.to = &to;
    query.result = &result;
    query.allowedPenetration = allowedPenetration;
    tree_.collideTVNoStackAlloc(tree_.m_root, SweptBounds(shape, from, to), stack_, query);
}

// Gives what Sweep would as long as the whole way, with the sphere's radius round it, lies in the
// box that was gathered.
void StaticSweepSet::SweepNear(const Near& near, const btSphereShape& sphere, const btTransform& from,
                               const btTransform& to, btCollisionWorld::ConvexResultCallback& result,
                               btScalar allowedPenetration) {
    btDbvtVolume volume = SweptBounds(sphere, from, to);
    for (size_t i = near.first; i < near.first + near.count; ++i) {
        const Piece& p = pieces_[i];
        // What the tree walk of Sweep passes by, and in its order, so that ties come out the same.
        if (!Intersect(p.leaf->volume, volume)) continue;
        if (result.m_closestHitFraction == btScalar(0)) return;
        if (!result.needsCollision(p.object->getBroadphaseHandle())) continue;
        if (p.whole) {
            btCollisionWorld::objectQuerySingle(&sphere, from, to, p.object, p.object->getCollisionShape(),
                                                p.object->getWorldTransform(), result, allowedPenetration);
            continue;
        }
        // The first index is valid because a mesh piece is recorded only when at least one of its
        // triangles was kept.
        SphereMeshSweep::SweepTriangles(*p.object, &triangles_[p.firstTriangle], p.triangleCount, sphere.getRadius(),
                                        from.getOrigin(), to.getOrigin(), result);
    }
}

}  // namespace ts
