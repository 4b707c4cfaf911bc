#pragma once
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/IslandSort.h"

namespace ts {

// Solves a world's simulation islands with their joints, small islands gathered into batches, exactly as
// Bullet's own world does: the same islands in the same order, each with its contacts and joints in the
// order Bullet's sorts leave them in. What Bullet reads through pointers at every comparison of its sorts
// (a body's island, for each of ~2,000 contacts and ~1,000 joints) is read once per step here; an island's
// joints are found by a binary search where Bullet scans the whole list for every island; and the bodies
// are laid out island by island in one pass, not sorted.
class IslandSolver : public btSimulationIslandManager::IslandCallback {
public:
    void Solve(btCollisionWorld& world, btSimulationIslandManager& islands, btConstraintSolver& solver,
               btContactSolverInfo& info, const btAlignedObjectArray<btTypedConstraint*>& constraints,
               btIDebugDraw* drawer);

    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                       int islandId) override;

private:
    void SortJoints(const btAlignedObjectArray<btTypedConstraint*>& constraints);
    // The moving bodies island by island, islands in the order of their number.
    void LayOutIslands(btCollisionWorld& world, btUnionFind& unions);
    // An island sleeps whole when none of its bodies is awake, and wakes whole otherwise.
    void SetIslandsAsleepOrAwake();
    // The contacts the solver takes, sorted by island.
    void GatherContacts();
    void ProcessIslands();
    // The joints of one island: a run of the sorted list.
    void FindJoints(int islandId, btTypedConstraint**& first, int& count);
    void SolveBatch();

    btConstraintSolver* solver_ = nullptr;
    btContactSolverInfo* info_ = nullptr;
    btDispatcher* dispatcher_ = nullptr;
    btIDebugDraw* drawer_ = nullptr;
    std::vector<int> jointKeys_, lastJointKeys_;  // each joint's island, this step and at the last sort
    std::vector<btTypedConstraint*> lastJoints_;
    btAlignedObjectArray<IslandItem<btTypedConstraint>> islandJoints_;
    btAlignedObjectArray<btTypedConstraint*> sorted_;
    std::vector<int> jointIslands_;  // the island of each of sorted_
    std::vector<int> islandStart_;   // by island number: where its bodies begin in members_
    std::vector<btCollisionObject*> members_;
    btAlignedObjectArray<IslandItem<btPersistentManifold>> contacts_;
    btAlignedObjectArray<btPersistentManifold*> islandContacts_;
    btAlignedObjectArray<btCollisionObject*> bodies_;
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
    btAlignedObjectArray<btTypedConstraint*> joints_;
};

}  // namespace ts
