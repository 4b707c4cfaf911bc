#pragma once
#include <btBulletCollisionCommon.h>

namespace ts {

// Bullet's narrow phase for a box against a sphere (a rag doll's head against another's trunk), in
// closed form (BoxSphereContact) instead of GJK and EPA.
class BoxSphereAlgorithm : public btCollisionAlgorithm {
public:
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool boxSecond) { m_swapped = boxSecond; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

    // From now on box-sphere contacts of this dispatcher come from here.
    static void Register(btCollisionDispatcher& dispatcher);

    BoxSphereAlgorithm(const btCollisionAlgorithmConstructionInfo& info, bool boxSecond)
        : btCollisionAlgorithm(info), boxSecond_(boxSecond) {}
    ~BoxSphereAlgorithm() override;
    BoxSphereAlgorithm(const BoxSphereAlgorithm&) = delete;
    BoxSphereAlgorithm& operator=(const BoxSphereAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

private:
    bool boxSecond_;
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace ts
