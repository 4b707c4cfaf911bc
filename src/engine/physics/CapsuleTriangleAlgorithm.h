#pragma once
#include <btBulletCollisionCommon.h>

namespace ts {

// Bullet's narrow phase for a capsule against one triangle of a mesh, in closed form
// (CapsuleTriangleContact) instead of GJK. The mesh's walk hands it each triangle near the
// capsule and the contacts go into the pair's shared manifold, as GJK's did.
class CapsuleTriangleAlgorithm : public btCollisionAlgorithm {
public:
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

    // From now on capsule-triangle contacts of this dispatcher come from here.
    static void Register(btCollisionDispatcher& dispatcher);
    // Marks a mesh shape whose triangles have solid ground behind them (CapsuleTriangleContact).
    static void SetSolidBehind(btCollisionShape& mesh, bool solid);

    explicit CapsuleTriangleAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
        : btCollisionAlgorithm(info) {}

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    // The manifold belongs to the mesh pair's algorithm.
    void getAllContactManifolds(btManifoldArray&) override {}
};

}  // namespace ts
