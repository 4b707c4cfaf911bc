#pragma once
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace ts {

// Solves a world's simulation islands with their joints, small islands gathered into batches, exactly as
// Bullet's own world does, but finds an island's joints by a binary search of the joints sorted by island
// where Bullet scans the whole list for every island: a crowd of a hundred rag dolls is a hundred islands
// and a thousand joints each step.
class IslandSolver : public btSimulationIslandManager::IslandCallback {
public:
    void Solve(btCollisionWorld& world, btSimulationIslandManager& islands, btConstraintSolver& solver,
               btContactSolverInfo& info, const btAlignedObjectArray<btTypedConstraint*>& constraints,
               btIDebugDraw* drawer);

    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                       int islandId) override;

private:
    // The joints of one island: a run of the sorted list.
    void FindJoints(int islandId, btTypedConstraint**& first, int& count);
    void SolveBatch();

    btConstraintSolver* solver_ = nullptr;
    btContactSolverInfo* info_ = nullptr;
    btDispatcher* dispatcher_ = nullptr;
    btIDebugDraw* drawer_ = nullptr;
    btAlignedObjectArray<btTypedConstraint*> sorted_;
    btAlignedObjectArray<btCollisionObject*> bodies_;
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
    btAlignedObjectArray<btTypedConstraint*> joints_;
};

}  // namespace ts
