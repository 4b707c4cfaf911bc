#pragma once
#include <btBulletCollisionCommon.h>

namespace ts {

// Bullet's collision dispatcher with a walk of its own over the pair cache. Bullet visits each of the
// crowd's ~1,400 pairs through a virtual overlap callback, a near callback pointer and a virtual check,
// and waits on memory at every pair for the two bodies it has not touched since the last step. Here the
// pairs are visited in the same order with the same near callback work inlined, and the bodies of the
// pairs a little ahead are fetched while the current one is processed, and so is the manifold a pair's
// contacts go to (the algorithm reads and refreshes it first thing), so the contacts come out the same.
// Anything unusual (another near callback, another pair cache, deterministic pair order, time-of-impact
// dispatch) goes Bullet's own way.
class PairDispatcher : public btCollisionDispatcher {
public:
    explicit PairDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

private:
    void Process(btBroadphasePair& pair, const btDispatcherInfo& info);
    // The pair's spare field keeps its algorithm's first manifold, once there is one, for the fetch
    // ahead: kept here so that the algorithm need not be asked every step.
    void KeepManifold(btBroadphasePair& pair);

    btManifoldArray manifolds_;
};

}  // namespace ts
