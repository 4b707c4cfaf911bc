/*
 * Casts rays against a scene's physics world and turns what Bullet reports into RaycastHit values.
 * Both queries take the same path: RayEnd checks the ray and finds its end, SyncTransforms brings
 * Bullet up to date with the scene, a callback picks objects with Accepts and notes the part hit,
 * and MakeHit looks up the owner. A query can therefore change the physics world, not just read
 * it.
 */
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsOwner.h"
#include "engine/physics/PhysicsWorld.h"

namespace ts {

namespace {

constexpr float kFarAway = 1e6f;

// Replaces Bullet's own group and mask test: the object's group is matched with the caller's mask,
// so the collision matrix plays no part. A layerMask of 4 finds layer 2 alone, whose group is 1 <<
// 2.
bool Accepts(const btBroadphaseProxy* proxy, int layerMask, bool hitTriggers) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o->getUserIndex()) return false;
    if (!hitTriggers && !o->hasContactResponse()) return false;
    return (proxy->m_collisionFilterGroup & layerMask) != 0;
}

int PartOf(const btCollisionWorld::LocalRayResult& r) {
    return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

// part is read in two ways: as the child of a body made of several colliders and, when the owner
// is a mesh collider, as Bullet's triangle number.
RaycastHit MakeHit(const btCollisionObject& object, int part, const btVector3& point, const btVector3& normal,
                   Vec3 origin) {
    RaycastHit h;
    h.point = FromBt(point);
    h.normal = FromBt(normal).Normalized();
    h.distance = Distance(origin, h.point);
    h.collider = PhysicsOwner::ColliderOf(object, part);
    h.rigidbody = PhysicsOwner::BodyOf(object);
    if (auto* mesh = dynamic_cast<MeshCollider*>(h.collider)) h.triangleIndex = mesh->SourceTriangle(part);
    return h;
}

struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, layerMask, hitTriggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet reports a hit here only when it is no farther than the closest so far, so the
        // last part stored belongs to the hit that stands.
        part = PartOf(r);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int layerMask;
    bool hitTriggers;
    int part = -1;
};

struct AllHits : btCollisionWorld::AllHitsRayResultCallback {
    AllHits(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : AllHitsRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, layerMask, hitTriggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // One entry per reported hit keeps parts in step with the arrays the base class fills,
        // which RaycastAll reads by the same index.
        parts.push_back(PartOf(r));
        return AllHitsRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int layerMask;
    bool hitTriggers;
    std::vector<int> parts;
};

// The ray's end, or false (with a log line) for a ray that cannot be cast.
bool RayEnd(Vec3 origin, Vec3 direction, float maxDistance, Vec3& end) {
    if (!std::isfinite(origin.SqrLength()) || !std::isfinite(direction.SqrLength()) || direction.SqrLength() < 1e-12f) {
        Log::Warn("Physics: ray from ({}, {}, {}) has no usable direction", origin.x, origin.y, origin.z);
        return false;
    }
    // Negated so that NaN is refused too; unlike a bad direction, this leaves no log line.
    if (!(maxDistance > 0)) return false;
    // An infinite length times a zero component of the direction would give NaN, so infinity
    // becomes 1e6, as does any larger finite length.
    float d = std::isfinite(maxDistance) ? std::min(maxDistance, kFarAway) : kFarAway;
    end = origin + direction.Normalized() * d;
    return true;
}

}  // namespace

bool Physics::Raycast(Scene& scene, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                      bool hitTriggers) {
    Vec3 end;
    if (!RayEnd(origin, direction, maxDistance, end)) return false;
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    world.SyncTransforms();
    ClosestHit cb(ToBt(origin), ToBt(end), layerMask, hitTriggers);
    world.bullet().rayTest(ToBt(origin), ToBt(end), cb);
    if (!cb.hasHit() || !cb.m_collisionObject) return false;
    hit = MakeHit(*cb.m_collisionObject, cb.part, cb.m_hitPointWorld, cb.m_hitNormalWorld, origin);
    // By now hit has been overwritten, even when the answer is false.
    return hit.collider != nullptr;
}

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, Vec3 origin, Vec3 direction, float maxDistance,
                                            int layerMask, bool hitTriggers) {
    std::vector<RaycastHit> out;
    Vec3 end;
    if (!RayEnd(origin, direction, maxDistance, end)) return out;
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    world.SyncTransforms();
    AllHits cb(ToBt(origin), ToBt(end), layerMask, hitTriggers);
    world.bullet().rayTest(ToBt(origin), ToBt(end), cb);
    // A mesh can appear several times, once for each of its triangles that the ray is reported to
    // hit.
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        RaycastHit h = MakeHit(*cb.m_collisionObjects[i], cb.parts[static_cast<size_t>(i)], cb.m_hitPointWorld[i],
                               cb.m_hitNormalWorld[i], origin);
        if (h.collider) out.push_back(h);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

}  // namespace ts
