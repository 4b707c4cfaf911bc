#pragma once
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ts {

// Broadphase for a crowd of moving bodies inside static geometry. Static geometry sits in a tree of
// its own and is looked up only by a moving body whose bounds left their fat box; moving bodies are
// paired with each other by one sort-and-sweep pass over their boxes per step. Only pairs that begin
// or end touch the pair cache: an overlap that held at the last pass is already in it, so nothing is
// proposed (filtered, hashed) again step after step. setAabb only stores the box.
//
// A pair is kept while the two fat boxes overlap (a box grown by a margin, regrown whenever the body
// leaves it), as in Bullet's tree broadphase; two pieces of static geometry are never paired, since
// neither ever moves the other. Whether a body counts as static is fixed when it enters: a body that
// changes between static and moving enters again. Passes depend only on what entered, left and moved,
// in that order, so an emptied broadphase after resetPool pairs the same start the same way again.
class SweepBroadphase : public btBroadphaseInterface {
public:
    SweepBroadphase();
    ~SweepBroadphase() override;
    SweepBroadphase(const SweepBroadphase&) = delete;
    SweepBroadphase& operator=(const SweepBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return pairs_.get(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return pairs_.get(); }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    // Starts proxy ids and every pass's state over, once no proxy is left.
    void resetPool(btDispatcher* dispatcher) override;
    void printStats() override {}

private:
    struct Proxy;
    static Proxy& Of(btBroadphaseProxy* p);

    void MarkMoved(Proxy& p);
    void Propose(Proxy& a, Proxy& b);
    void PairMovedWithStatics();
    void PairWithStatics(Proxy& moving, bool withMovedStatics);
    void PairMovedStatic(Proxy& fixed);
    void SortAlongAxis();
    void PairMovingWithEachOther();
    void DropEndedPairs(btDispatcher* dispatcher);

    std::unique_ptr<btHashedOverlappingPairCache> pairs_;
    btDbvt statics_;
    int staticsToOptimize_ = 0;      // leaves added since the tree was last tidied
    std::vector<Proxy*> moving_;     // in the order they entered (a leaver's place goes to the last)
    std::vector<Proxy*> sorted_;     // moving_ by the low end of their fat boxes along axis_
    std::vector<Proxy*> moved_;      // fat boxes to grow again at the next pass, in the order they moved
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    int axis_ = 0;
    int nextId_ = 0;
};

}  // namespace ts
