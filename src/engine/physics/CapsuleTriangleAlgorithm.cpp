#include "engine/physics/CapsuleTriangleAlgorithm.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include "engine/physics/CapsuleTriangleContact.h"

namespace ts {

namespace {

// In the mesh shape's second user index, which nothing else uses.
constexpr int kSolidBehind = 1;

}  // namespace

btCollisionAlgorithm* CapsuleTriangleAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper*, const btCollisionObjectWrapper*) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleTriangleAlgorithm));
    return new (memory) CapsuleTriangleAlgorithm(info);
}

void CapsuleTriangleAlgorithm::Register(btCollisionDispatcher& dispatcher) {
    // Holds no state: one serves every dispatcher.
    static CreateFunc create;
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, &create);
}

void CapsuleTriangleAlgorithm::SetSolidBehind(btCollisionShape& mesh, bool solid) {
    mesh.setUserIndex2(solid ? kSolidBehind : 0);
}

void CapsuleTriangleAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                                btManifoldResult* result) {
    // Registered for the capsule first, the order in which the mesh's walk asks.
    btPersistentManifold* manifold = result->getPersistentManifold();
    if (!manifold || body0->getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return;
    const auto* capsule = static_cast<const btCapsuleShape*>(body0->getCollisionShape());
    const auto* triangle = static_cast<const btTriangleShape*>(body1->getCollisionShape());

    // Work in the mesh's frame: two points move instead of three.
    const btTransform& meshPose = body1->getWorldTransform();
    const btTransform toMesh = meshPose.inverseTimes(body0->getWorldTransform());
    btVector3 half(0, 0, 0);
    half[capsule->getUpAxis()] = capsule->getHalfHeight();
    const btVector3 p0 = toMesh(half), p1 = toMesh(-half);

    // Thresholds as GJK's: the triangle's margin grows the capsule, the manifold says how far to look.
    const btScalar margin = triangle->getMargin();
    const btScalar reach = manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    const bool solidBehind = body1->getCollisionObject()->getCollisionShape()->getUserIndex2() == kSolidBehind;
    CapsuleTriangleContact::Point points[CapsuleTriangleContact::kMaxPoints];
    int count = CapsuleTriangleContact::Find(p0, p1, capsule->getRadius() + margin, triangle->m_vertices1, reach,
                                             solidBehind, points);
    for (int i = 0; i < count; ++i) {
        const CapsuleTriangleContact::Point& p = points[i];
        btVector3 normal = meshPose.getBasis() * p.normal;
        result->addContactPoint(normal, meshPose(p.onFace + p.normal * margin), p.distance);
    }
}

}  // namespace ts
