#include "engine/physics/SettlingWorld.h"

namespace ts {

SettlingWorld::SettlingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

bool SettlingWorld::WantsSleep(const btRigidBody& body) const {
    int state = body.getActivationState();
    if (state == DISABLE_DEACTIVATION || sleepDelay_ <= 0) return false;
    if (state == ISLAND_SLEEPING || state == WANTS_DEACTIVATION) return true;
    return body.getDeactivationTime() > sleepDelay_;
}

// Bullet's own rule with the world's delay in place of the program-wide one; the island manager then
// puts an island to sleep once every body in it wants to.
void SettlingWorld::updateActivationState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body) continue;
        body->updateDeactivation(timeStep);
        if (!WantsSleep(*body)) {
            if (body->getActivationState() != DISABLE_DEACTIVATION) body->setActivationState(ACTIVE_TAG);
            continue;
        }
        if (body->isStaticOrKinematicObject()) {
            body->setActivationState(ISLAND_SLEEPING);
            continue;
        }
        if (body->getActivationState() == ACTIVE_TAG) body->setActivationState(WANTS_DEACTIVATION);
        if (body->getActivationState() == ISLAND_SLEEPING) {
            body->setAngularVelocity(btVector3(0, 0, 0));
            body->setLinearVelocity(btVector3(0, 0, 0));
        }
    }
}

void SettlingWorld::predictUnconstraintMotion(btScalar timeStep) {
    const btVector3 still(0, 0, 0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        // A body falls asleep with its velocities set to zero: damping keeps them zero and the free motion
        // ends where it stands. An island woken later in the step reads only that place from the prediction.
        if (!body->isActive() && body->getLinearVelocity() == still && body->getAngularVelocity() == still) {
            body->setInterpolationWorldTransform(body->getWorldTransform());
            continue;
        }
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

}  // namespace ts
