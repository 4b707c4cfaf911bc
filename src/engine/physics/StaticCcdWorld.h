#pragma once
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/IslandSolver.h"
#include "engine/physics/SettlingWorld.h"
#include "engine/physics/StaticSweepSet.h"

namespace ts {

class StaticOnlySweepCallback;

// Bullet's discrete world with continuous collision (speculative contacts and motion clamping)
// restricted to static geometry. Bodies of any shape, compound ones included, sweep a sphere.
class StaticCcdWorld : public SettlingWorld {
public:
    StaticCcdWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                   btCollisionConfiguration* config);

    // Rigid bodies come in through addRigidBody; static geometry through here.
    void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::DefaultFilter,
                            int mask = btBroadphaseProxy::AllFilter) override;
    void removeCollisionObject(btCollisionObject* object) override;
    const StaticSweepSet& statics() const { return statics_; }
    // Static geometry was moved by code (its broadphase bounds updated): the sweeps take the new bounds
    // before the next step. Nothing else moves it, so the bounds are not compared every step.
    void StaticMoved() { staticsMoved_ = true; }
    // Puts the joints in the order `before` gives; the solver visits them in this order.
    void SortConstraints(bool (*before)(const btTypedConstraint*, const btTypedConstraint*));

protected:
    // Bullet's bounds update of every awake object, the crowd's shapes without virtual calls.
    void updateAabbs() override;
    void SolveIslands(btContactSolverInfo& info) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // True when the body moves far enough this step to need a sweep.
    bool NeedsSweep(const btRigidBody& body, const btTransform& predicted) const;
    // What the first look at a body's step found: the static geometry near its path. When the solved
    // motion ends near where the first look went, the second sweep goes (a clear path) or sweeps only
    // what was found there.
    struct Plan {
        const btRigidBody* body = nullptr;
        btVector3 start{0, 0, 0}, end{0, 0, 0};
        btScalar slack = 0;
        bool looked = false;
        bool clear = false;
        StaticSweepSet::Near near;
        MeshWalkCache triangles;  // near the body's last looks, for its next ones
    };
    // Sweeps the whole set, or what the plan found when given one.
    void Sweep(btRigidBody& body, const btTransform& predicted, const Plan* plan, StaticOnlySweepCallback& result);
    void AddPredictiveContact(btRigidBody& body, const btTransform& predicted, const StaticOnlySweepCallback& hit);
    bool PathClear(btRigidBody& body, const btTransform& predicted, Plan& plan);
    // The plan's look shows that nothing it gathered is within reach of the body's sphere on this way.
    bool Clears(const btRigidBody& body, const btTransform& predicted, const Plan& plan) const;
    // The plan whose look covers the solved motion, if any.
    const Plan* Covering(const btRigidBody& body, const btTransform& predicted, int index) const;

    StaticSweepSet statics_;
    bool staticsMoved_ = false;
    std::vector<Plan> plans_;
    IslandSolver islandSolver_;
};

}  // namespace ts
