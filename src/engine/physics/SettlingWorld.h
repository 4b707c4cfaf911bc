#pragma once
#include <btBulletDynamicsCommon.h>

namespace ts {

// Bullet's discrete world with its own sleep delay: a body that has stayed under its sleep thresholds for
// that long may fall asleep, together with everything it touches once all of it has. Bullet keeps one
// delay (two seconds) for every world in the program; a crowd of rag dolls lying still costs a full
// step each for all that time.
class SettlingWorld : public btDiscreteDynamicsWorld {
public:
    static constexpr btScalar kDefaultSleepDelay = 0.5f;

    SettlingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config);

    btScalar sleepDelay() const { return sleepDelay_; }
    // Seconds under the thresholds before a body may sleep; 0 keeps every body awake.
    void SetSleepDelay(btScalar seconds) { sleepDelay_ = seconds > 0 ? seconds : 0; }

protected:
    void updateActivationState(btScalar timeStep) override;
    // Bullet's prediction of every moving body's free motion, less the sleeping ones: they stand still.
    void predictUnconstraintMotion(btScalar timeStep) override;

private:
    bool WantsSleep(const btRigidBody& body) const;

    btScalar sleepDelay_ = kDefaultSleepDelay;
};

}  // namespace ts
