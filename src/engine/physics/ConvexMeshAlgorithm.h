#pragma once
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/BoxTriangleAlgorithm.h"
#include "engine/physics/CapsuleTriangleAlgorithm.h"
#include "engine/physics/MeshWalkCache.h"

namespace ts {

// Bullet's convex-against-triangle-mesh contacts, with the mesh's triangles near the convex body kept from
// step to step (MeshWalkCache) instead of walking the mesh's whole tree for each body every step. Each
// triangle goes through Bullet's own per-triangle work as before (GJK, or CapsuleTriangleAlgorithm for
// limbs), in the same order, into the pair's one manifold: the contacts are the same to the bit.
class ConvexMeshAlgorithm : public btActivatingCollisionAlgorithm {
public:
    // m_swapped: the mesh comes first.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

    // From now on every convex shape against a triangle mesh in this dispatcher comes here.
    static void Register(btCollisionDispatcher& dispatcher);

    ConvexMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                   btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    const MeshWalkCache& cache() const { return cache_; }

private:
    // The triangles of a body whose contacts with a triangle come in closed form: straight to it, without
    // the shape, wrapper and algorithm Bullet's walk makes up for each triangle, and without its early
    // look at which side of the triangle's plane the body is (two support points), which each form makes
    // itself. The same contacts but where the two tests part in the last bit, at the edge of reach.
    class ClosedFormTriangles : public btTriangleCallback {
    public:
        enum Shape { kNone, kCapsule, kBox };
        Shape shape = kNone;
        void Begin(const btConvexTriangleCallback& stock, const btCollisionObjectWrapper& convex,
                   const btCollisionObjectWrapper& mesh, btScalar margin, btManifoldResult& result);
        void processTriangle(btVector3* triangle, int partId, int triangleIndex) override;

    private:
        btManifoldResult* result_ = nullptr;
        CapsuleTriangleAlgorithm::Setup capsule_;
        BoxTriangleAlgorithm::Setup box_;
        btVector3 aabbMin_, aabbMax_;
        btScalar margin_ = 0;
        bool meshFirst_ = false, solidBehind_ = false;
    };

    btConvexTriangleCallback triangles_;
    ClosedFormTriangles closedForm_;
    MeshWalkCache cache_;
    bool swapped_;
};

}  // namespace ts
