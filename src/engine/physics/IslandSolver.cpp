#include "engine/physics/IslandSolver.h"

namespace ts {

namespace {

// A joint belongs to the island of its first body, or of its second when the first is static.
int IslandOf(const btTypedConstraint* joint) {
    int a = joint->getRigidBodyA().getIslandTag();
    return a >= 0 ? a : joint->getRigidBodyB().getIslandTag();
}

// The order Bullet's own world sorts by; with the same sort of the same list the solver sees the joints in
// the same order, so a step comes out the same to the last bit.
struct ByIsland {
    bool operator()(const btTypedConstraint* lhs, const btTypedConstraint* rhs) const {
        return IslandOf(lhs) < IslandOf(rhs);
    }
};

}  // namespace

void IslandSolver::Solve(btCollisionWorld& world, btSimulationIslandManager& islands, btConstraintSolver& solver,
                         btContactSolverInfo& info, const btAlignedObjectArray<btTypedConstraint*>& constraints,
                         btIDebugDraw* drawer) {
    solver_ = &solver;
    info_ = &info;
    dispatcher_ = world.getDispatcher();
    drawer_ = drawer;
    sorted_.resize(constraints.size());
    for (int i = 0; i < constraints.size(); ++i) sorted_[i] = constraints[i];
    sorted_.quickSort(ByIsland());
    bodies_.resize(0);
    manifolds_.resize(0);
    joints_.resize(0);

    solver.prepareSolve(world.getNumCollisionObjects(), dispatcher_->getNumManifolds());
    islands.buildAndProcessIslands(dispatcher_, &world, this);
    SolveBatch();
    solver.allSolved(info, drawer);
}

void IslandSolver::FindJoints(int islandId, btTypedConstraint**& first, int& count) {
    int lo = 0, hi = sorted_.size();
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (IslandOf(sorted_[mid]) < islandId) lo = mid + 1;
        else hi = mid;
    }
    int end = lo;
    while (end < sorted_.size() && IslandOf(sorted_[end]) == islandId) ++end;
    count = end - lo;
    first = count > 0 ? &sorted_[lo] : nullptr;
}

void IslandSolver::processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                 int numManifolds, int islandId) {
    if (islandId < 0) {
        // Islands not split: everything in one go.
        btTypedConstraint** all = sorted_.size() ? &sorted_[0] : nullptr;
        solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, all, sorted_.size(), *info_, drawer_,
                            dispatcher_);
        return;
    }
    btTypedConstraint** first = nullptr;
    int count = 0;
    FindJoints(islandId, first, count);
    if (info_->m_minimumSolverBatchSize <= 1) {
        solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, first, count, *info_, drawer_, dispatcher_);
        return;
    }
    for (int i = 0; i < numBodies; ++i) bodies_.push_back(bodies[i]);
    for (int i = 0; i < numManifolds; ++i) manifolds_.push_back(manifolds[i]);
    for (int i = 0; i < count; ++i) joints_.push_back(first[i]);
    if (manifolds_.size() + joints_.size() > info_->m_minimumSolverBatchSize) SolveBatch();
}

void IslandSolver::SolveBatch() {
    btCollisionObject** bodies = bodies_.size() ? &bodies_[0] : nullptr;
    btPersistentManifold** manifolds = manifolds_.size() ? &manifolds_[0] : nullptr;
    btTypedConstraint** joints = joints_.size() ? &joints_[0] : nullptr;
    solver_->solveGroup(bodies, bodies_.size(), manifolds, manifolds_.size(), joints, joints_.size(), *info_, drawer_,
                        dispatcher_);
    bodies_.resize(0);
    manifolds_.resize(0);
    joints_.resize(0);
}

}  // namespace ts
