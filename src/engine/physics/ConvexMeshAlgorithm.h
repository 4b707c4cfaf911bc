#pragma once
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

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
    btConvexTriangleCallback triangles_;
    MeshWalkCache cache_;
    bool swapped_;
};

}  // namespace ts
