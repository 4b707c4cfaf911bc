#include "engine/physics/ConvexMeshAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btAabbUtil2.h>


namespace ts {

namespace {

// How far ahead of a moving body the kept triangles reach: a few steps of its motion and a little
// all round, so that a body keeps them for several steps and a resting one for good.
constexpr btScalar kStepsAhead = 8;
constexpr btScalar kMargin = btScalar(0.1);

// Where the body is heading in the mesh's frame, over a few steps.
btVector3 Ahead(const btCollisionObject& body, const btTransform& meshPose, btScalar timeStep) {
    const btRigidBody* rigid = btRigidBody::upcast(&body);
    if (!rigid) return btVector3(0, 0, 0);
    return meshPose.getBasis().transpose() * rigid->getLinearVelocity() * (timeStep * kStepsAhead);
}

}  // namespace

btCollisionAlgorithm* ConvexMeshAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // Larger than the blocks of the dispatcher's pool, which hands them out unchecked; the dispatcher
    // frees what is not from its pool with btAlignedFree.
    void* memory = btAlignedAlloc(sizeof(ConvexMeshAlgorithm), 16);
    return new (memory) ConvexMeshAlgorithm(info, body0, body1, m_swapped);
}

void ConvexMeshAlgorithm::Register(btCollisionDispatcher& dispatcher) {
    // Hold no state: one of each serves every dispatcher.
    static CreateFunc create;
    static CreateFunc swapped;
    swapped.m_swapped = true;
    for (int type = 0; type < CONCAVE_SHAPES_START_HERE; ++type) {
        dispatcher.registerCollisionCreateFunc(type, TRIANGLE_MESH_SHAPE_PROXYTYPE, &create);
        dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, type, &swapped);
    }
}

ConvexMeshAlgorithm::ConvexMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1),
      triangles_(info.m_dispatcher1, body0, body1, swapped),
      swapped_(swapped) {
    // Whether the dispatcher hands this body's triangles to one of the closed forms: ask it once.
    const btCollisionObjectWrapper* convex = swapped ? body1 : body0;
    const btCollisionObjectWrapper* mesh = swapped ? body0 : body1;
    btTriangleShape probe(btVector3(0, 0, 0), btVector3(1, 0, 0), btVector3(0, 1, 0));
    btCollisionObjectWrapper probeWrap(mesh, &probe, mesh->getCollisionObject(), mesh->getWorldTransform(), -1, -1);
    btCollisionAlgorithm* algorithm =
        m_dispatcher->findAlgorithm(convex, &probeWrap, triangles_.m_manifoldPtr, BT_CONTACT_POINT_ALGORITHMS);
    if (!algorithm) return;
    if (dynamic_cast<CapsuleTriangleAlgorithm*>(algorithm)) closedForm_.shape = ClosedFormTriangles::kCapsule;
    else if (dynamic_cast<BoxTriangleAlgorithm*>(algorithm)) closedForm_.shape = ClosedFormTriangles::kBox;
    algorithm->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(algorithm);
}

void ConvexMeshAlgorithm::ClosedFormTriangles::Begin(const btConvexTriangleCallback& stock,
                                                     const btCollisionObjectWrapper& convex,
                                                     const btCollisionObjectWrapper& mesh, btScalar margin,
                                                     btManifoldResult& result) {
    result_ = &result;
    // Once for all the triangles of the pass.
    const btCollisionShape& shape = *convex.getCollisionShape();
    if (this->shape == kCapsule)
        capsule_ = CapsuleTriangleAlgorithm::Prepare(static_cast<const btCapsuleShape&>(shape),
                                                     convex.getWorldTransform(), mesh.getWorldTransform(), result);
    else
        box_ = BoxTriangleAlgorithm::Prepare(static_cast<const btBoxShape&>(shape), convex.getWorldTransform(),
                                             mesh.getWorldTransform(), result);
    aabbMin_ = stock.getAabbMin();
    aabbMax_ = stock.getAabbMax();
    margin_ = margin;
    meshFirst_ = result.getBody0Internal() == mesh.getCollisionObject();
    solidBehind_ = CapsuleTriangleAlgorithm::SolidBehind(*mesh.getCollisionShape());
}

// As btConvexTriangleCallback::processTriangle does it, less what the closed forms do not need:
// the triangle shape and its algorithm, and the test against the triangle's plane they repeat.
void ConvexMeshAlgorithm::ClosedFormTriangles::processTriangle(btVector3* triangle, int partId, int triangleIndex) {
    if (!TestTriangleAgainstAabb2(triangle, aabbMin_, aabbMax_)) return;
    if (meshFirst_) result_->setShapeIdentifiersA(partId, triangleIndex);
    else result_->setShapeIdentifiersB(partId, triangleIndex);
    if (shape == kCapsule) CapsuleTriangleAlgorithm::Collide(capsule_, triangle, margin_, solidBehind_, *result_);
    else BoxTriangleAlgorithm::Collide(box_, triangle, margin_, solidBehind_, *result_);
}

// As Bullet's convex-concave algorithm does it, but for where the triangles come from.
void ConvexMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
    const btCollisionObjectWrapper* convex = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* mesh = swapped_ ? body0 : body1;
    auto& shape = const_cast<btBvhTriangleMeshShape&>(static_cast<const btBvhTriangleMeshShape&>(*mesh->getCollisionShape()));
    result->setPersistentManifold(triangles_.m_manifoldPtr);
    triangles_.setTimeStepAndCounters(shape.getMargin(), info, convex, mesh, result);
    triangles_.m_manifoldPtr->setBodies(convex->getCollisionObject(), mesh->getCollisionObject());
    // Closest-point queries take Bullet's own algorithms for each triangle.
    const bool closedForm = closedForm_.shape != ClosedFormTriangles::kNone && result->m_closestPointDistanceThreshold == 0;
    if (closedForm) closedForm_.Begin(triangles_, *convex, *mesh, shape.getMargin(), *result);
    cache_.ProcessAllTriangles(shape, closedForm ? static_cast<btTriangleCallback&>(closedForm_) : triangles_,
                               triangles_.getAabbMin(), triangles_.getAabbMax(),
                               Ahead(*convex->getCollisionObject(), mesh->getWorldTransform(), info.m_timeStep),
                               kMargin);
    result->refreshContactPoints();
    triangles_.clearWrapperData();
}

// Only a continuous dispatch asks this: Bullet's own answer, which keeps nothing between calls.
btScalar ConvexMeshAlgorithm::calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                                    const btDispatcherInfo& info, btManifoldResult* result) {
    btCollisionObjectWrapper wrap0(nullptr, body0->getCollisionShape(), body0, body0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wrap1(nullptr, body1->getCollisionShape(), body1, body1->getWorldTransform(), -1, -1);
    btCollisionAlgorithmConstructionInfo construction;
    construction.m_dispatcher1 = m_dispatcher;
    btConvexConcaveCollisionAlgorithm stock(construction, &wrap0, &wrap1, swapped_);
    return stock.calculateTimeOfImpact(body0, body1, info, result);
}

void ConvexMeshAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (triangles_.m_manifoldPtr) manifolds.push_back(triangles_.m_manifoldPtr);
}

}  // namespace ts
