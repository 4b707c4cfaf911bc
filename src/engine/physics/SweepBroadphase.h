#pragma once
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ts {

// Broadphase for a crowd of moving bodies inside static geometry. Static geometry sits in a tree of
// its own and is looked up only by a moving body whose bounds left their fat box; moving bodies are
// paired with each other by one sort-and-sweep pass over their boxes per step, run strip by strip
// across the crowd (a crowd in a tube overlaps along any one axis many times more than it touches), and
// handed on in the order one sweep over all of them would find them. Only pairs that begin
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
    // With strips off, moving bodies are paired by one sweep over them all (the same pairs, in the same
    // order, only slower in a crowd: kept for comparison).
    explicit SweepBroadphase(bool strips = true);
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
    void SweepAll();
    bool FillStrips();
    void SweepStrips();
    void DropEndedPairs(btDispatcher* dispatcher);

    std::unique_ptr<btHashedOverlappingPairCache> pairs_;
    btDbvt statics_;
    int staticsToOptimize_ = 0;      // leaves added since the tree was last tidied
    std::vector<Proxy*> moving_;     // in the order they entered (a leaver's place goes to the last)
    std::vector<Proxy*> sorted_;     // moving_ by the low end of their fat boxes along axis_
    std::vector<Proxy*> moved_;      // fat boxes to grow again at the next pass, in the order they moved
    // Moving bodies in strips across the crowd's second-widest spread, each strip in sweep order.
    struct Span {
        btScalar lo[3], hi[3];  // the fat box, the sweep's axis first
        int firstStrip, lastStrip;
        bool moved;
    };
    bool strips_;
    std::vector<Span> spans_;          // by place in sorted_
    std::vector<int> stripStart_;      // where each strip's places begin in stripMembers_, and the end
    std::vector<int> stripMembers_;    // places in sorted_, strip by strip
    std::vector<int> fillAt_;          // each strip's next free place while they are filled
    std::vector<int> touching_;        // places of the boxes one box's strip sweep found overlapping it
    std::vector<std::pair<int, int>> begun_;  // pairs (by place in sorted_) the strips found begin
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    int axis_ = 0;
    int nextId_ = 0;
};

}  // namespace ts
