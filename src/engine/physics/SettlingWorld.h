#pragma once
#include <btBulletDynamicsCommon.h>

#include <utility>
#include <vector>

#include "engine/physics/BodyGroups.h"
#include "engine/physics/SleeperHold.h"

namespace ts {

// Bullet's discrete world with its own sleep delay, where a jointed figure sleeps on its own. Once every part
// of a figure (or a lone body) has stayed under its sleep thresholds for the delay, it falls asleep even while
// it touches bodies still on the move; Bullet would keep it awake for as long as anything in its pile moves.
// While it sleeps it is fixed ground to awake bodies and stays out of their islands, until a real hit: an
// awake body coming at it faster than its sleep threshold, a new contact pushing hard enough to set it moving,
// a moving kinematic body, or one of its own parts woken.
// Bullet keeps one delay (two seconds) for every world in the program; a crowd of rag dolls lying still
// costs a full step each for all that time.
class SettlingWorld : public btDiscreteDynamicsWorld {
public:
    static constexpr btScalar kDefaultSleepDelay = 0.5f;

    SettlingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config);

    btScalar sleepDelay() const { return sleepDelay_; }
    // Seconds under the thresholds before a body may sleep; 0 keeps every body awake.
    void SetSleepDelay(btScalar seconds) { sleepDelay_ = seconds > 0 ? seconds : 0; }

    void solveConstraints(btContactSolverInfo& info) final;

    // Objects and joints coming and going change the figures, which are gathered again before the next step
    // (and only then: a crowd's joints stay as they are for a whole drop). Joints are never switched off here;
    // Bullet switches off only joints with a breaking impulse, and with one about the figures are gathered
    // every step.
    void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                            int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void addConstraint(btTypedConstraint* joint, bool disableCollisionsBetweenLinkedBodies = false) override;
    void removeConstraint(btTypedConstraint* joint) override;

protected:
    void calculateSimulationIslands() override;
    void updateActivationState(btScalar timeStep) override;
    // Bullet's prediction of every moving body's free motion, less the sleeping ones: they stand still.
    void predictUnconstraintMotion(btScalar timeStep) override;
    // The solve itself, with sleepers held fixed.
    virtual void SolveIslands(btContactSolverInfo& info);
    // The joints were put in another order.
    void JointsReordered() { figuresChanged_ = true; }

private:
    bool WantsSleep(const btRigidBody& body) const;
    bool Settled(const btRigidBody& body) const;
    void WakeDisturbed();
    bool Hits(const btPersistentManifold& manifold, const btCollisionObject& sleeper) const;
    void WakeGroup(int group, bool withGravity);
    void JoinIslands(bool figuresChanged);
    void TagJoints();
    void SleepSettledGroups();

    btScalar sleepDelay_ = kDefaultSleepDelay;
    BodyGroups groups_;
    SleeperHold hold_;
    std::vector<unsigned char> seen_;
    std::vector<btCollisionObject*> shaken_;
    // Some body slept when the islands were made; none falls asleep again before the solve. While a whole
    // crowd tumbles nobody sleeps, and the passes over every contact that look for sleepers are skipped.
    bool someAsleep_ = true;
    bool figuresChanged_ = true;
    int breakableJoints_ = 0;
    std::vector<std::pair<int, int>> jointTags_;  // island tags of the two bodies of each joint that joins them
};

}  // namespace ts
