#include "engine/physics/StaticSweepSet.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "engine/physics/SphereMeshSweep.h"

namespace ts {

namespace {

btDbvtVolume BoundsOf(const btBroadphaseProxy& proxy) { return btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax); }

bool SameBounds(const btDbvtVolume& a, const btDbvtVolume& b) { return a.Mins() == b.Mins() && a.Maxs() == b.Maxs(); }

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

struct AnyTriangle : btTriangleCallback {
    btVector3 min, max;
    bool found = false;
    void processTriangle(btVector3* triangle, int, int) override {
        found = found || TestTriangleAgainstAabb2(triangle, min, max);
    }
};

struct LeafNearBox : btDbvt::ICollide {
    btVector3 min, max;
    bool found = false;

    void Process(const btDbvtNode* leaf) override {
        if (found) return;
        auto* object = static_cast<const btCollisionObject*>(leaf->data);
        const btCollisionShape* shape = object->getCollisionShape();
        if (!shape->isConcave()) {
            found = true;  // a solid whose bounds the box reaches: near enough to sweep
            return;
        }
        AnyTriangle triangles;
        btTransformAabb(min, max, 0, object->getWorldTransform().inverse(), triangles.min, triangles.max);
        static_cast<const btConcaveShape*>(shape)->processAllTriangles(&triangles, triangles.min, triangles.max);
        found = triangles.found;
    }
};

}  // namespace

bool StaticSweepSet::Qualifies(const btCollisionObject& object) {
    return object.isStaticObject() && !object.isKinematicObject() && object.hasContactResponse();
}

void StaticSweepSet::Add(btCollisionObject& object) {
    if (!Qualifies(object) || !object.getBroadphaseHandle()) return;
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.object == &object; });
    if (found != entries_.end()) return;
    entries_.push_back({&object, tree_.insert(BoundsOf(*object.getBroadphaseHandle()), &object)});
}

void StaticSweepSet::Remove(btCollisionObject& object) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.object == &object; });
    if (found == entries_.end()) return;
    tree_.remove(found->leaf);
    entries_.erase(found);
}

void StaticSweepSet::Refresh() {
    for (Entry& e : entries_) {
        const btBroadphaseProxy* proxy = e.object->getBroadphaseHandle();
        if (!proxy) continue;
        btDbvtVolume now = BoundsOf(*proxy);
        if (!SameBounds(now, e.leaf->volume)) tree_.update(e.leaf, now);
    }
}

bool StaticSweepSet::Touches(const btVector3& aabbMin, const btVector3& aabbMax) {
    if (!tree_.m_root) return false;
    LeafNearBox query;
    query.min = aabbMin;
    query.max = aabbMax;
    tree_.collideTVNoStackAlloc(tree_.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), stack_, query);
    return query.found;
}

void StaticSweepSet::Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                           btCollisionWorld::ConvexResultCallback& result, btScalar allowedPenetration) {
    if (!tree_.m_root) return;
    btVector3 min0, max0, min1, max1;
    shape.getAabb(from, min0, max0);
    shape.getAabb(to, min1, max1);
    min0.setMin(min1);
    max0.setMax(max1);
    LeafQuery query;
    query.shape = &shape;
    query.sphere = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE ? static_cast<const btSphereShape*>(&shape) : nullptr;
    query.from = &from;
    query.to = &to;
    query.result = &result;
    query.allowedPenetration = allowedPenetration;
    tree_.collideTVNoStackAlloc(tree_.m_root, btDbvtVolume::FromMM(min0, max0), stack_, query);
}

}  // namespace ts
