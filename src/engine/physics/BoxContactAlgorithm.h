#pragma once
#include <btBulletCollisionCommon.h>

#include <new>

namespace ts {

// Bullet's narrow phase for a box against a round shape in closed form, the part every such pair shares:
// the pair's order, a manifold of its own with the round body first (so that its points lie on the box
// and its normals point off it), GJK's reach and the refresh of the manifold's points. Each kind of round
// shape adds its own contacts.
class BoxContactAlgorithm : public btCollisionAlgorithm {
public:
    template <class Algorithm>
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool boxSecond) { m_swapped = boxSecond; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper*,
                                                       const btCollisionObjectWrapper*) override {
            void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
            return new (memory) Algorithm(info, m_swapped);
        }
    };

    // From now on the contacts of boxes with shapes of roundType in this dispatcher come from Algorithm.
    template <class Algorithm>
    static void Register(btCollisionDispatcher& dispatcher, int roundType) {
        // They hold no state: one pair serves every dispatcher.
        static CreateFunc<Algorithm> boxFirst(false), boxSecond(true);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, roundType, &boxFirst);
        dispatcher.registerCollisionCreateFunc(roundType, BOX_SHAPE_PROXYTYPE, &boxSecond);
    }

    BoxContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info, bool boxSecond)
        : btCollisionAlgorithm(info), boxSecond_(boxSecond) {}
    ~BoxContactAlgorithm() override;
    BoxContactAlgorithm(const BoxContactAlgorithm&) = delete;
    BoxContactAlgorithm& operator=(const BoxContactAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) final;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

protected:
    // Adds to result the contacts of the round body with the box nearer than reach: normals from the box
    // towards the round body, points on the box, in the world.
    virtual void AddContacts(const btBoxShape& box, const btTransform& boxPose, const btCollisionObjectWrapper& round,
                             btScalar reach, btManifoldResult& result) = 0;

private:
    bool boxSecond_;
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace ts
