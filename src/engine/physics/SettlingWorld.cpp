#include "engine/physics/SettlingWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace ts {

namespace {

enum GroupState : unsigned char { kSomeAsleep = 1, kSomeAwake = 2, kUnsettled = 4 };

}  // namespace

SettlingWorld::SettlingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

bool SettlingWorld::WantsSleep(const btRigidBody& body) const {
    int state = body.getActivationState();
    if (state == DISABLE_DEACTIVATION || sleepDelay_ <= 0) return false;
    if (state == ISLAND_SLEEPING || state == WANTS_DEACTIVATION) return true;
    return body.getDeactivationTime() > sleepDelay_;
}

// Under its thresholds for the whole delay: a body woken by a neighbour still wants sleep in Bullet's sense,
// but it has not been still on its own yet.
bool SettlingWorld::Settled(const btRigidBody& body) const {
    int state = body.getActivationState();
    if (state == ISLAND_SLEEPING) return true;
    return state != DISABLE_DEACTIVATION && sleepDelay_ > 0 && body.getDeactivationTime() > sleepDelay_;
}

namespace {

bool Breakable(const btTypedConstraint& joint) { return joint.getBreakingImpulseThreshold() < SIMD_INFINITY; }

}  // namespace

void SettlingWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    figuresChanged_ = true;
}

void SettlingWorld::removeCollisionObject(btCollisionObject* object) {
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    figuresChanged_ = true;
}

void SettlingWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    figuresChanged_ = true;
}

void SettlingWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    figuresChanged_ = true;
}

// Bullet takes a body out of the world without passing through removeCollisionObject.
void SettlingWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    figuresChanged_ = true;
}

void SettlingWorld::addConstraint(btTypedConstraint* joint, bool disableCollisionsBetweenLinkedBodies) {
    btDiscreteDynamicsWorld::addConstraint(joint, disableCollisionsBetweenLinkedBodies);
    if (Breakable(*joint)) ++breakableJoints_;
    figuresChanged_ = true;
}

void SettlingWorld::removeConstraint(btTypedConstraint* joint) {
    int before = m_constraints.size();
    btDiscreteDynamicsWorld::removeConstraint(joint);
    if (m_constraints.size() < before && Breakable(*joint)) --breakableJoints_;
    figuresChanged_ = true;
}

void SettlingWorld::calculateSimulationIslands() {
    bool regather = figuresChanged_ || breakableJoints_ > 0;
    figuresChanged_ = false;
    if (regather) groups_.Gather(*this, m_constraints);
    // Asleep before the solve, as Bullet's islands fall asleep: a body put to sleep after it has moved
    // would keep a pose nobody reads back.
    SleepSettledGroups();
    WakeDisturbed();
    JoinIslands(regather);
}

void SettlingWorld::WakeGroup(int group, bool withGravity) {
    for (const int* i = groups_.begin(group); i != groups_.end(group); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[*i]);
        if (!body || !SleeperHold::Sleeping(*body)) continue;
        body->activate();
        // The step's gravity went only to the bodies awake at its start.
        if (withGravity) body->applyGravity();
    }
}

// Before the islands are made: a figure with a part awake wakes whole, and so does one hit by an awake body.
void SettlingWorld::WakeDisturbed() {
    seen_.assign(static_cast<size_t>(groups_.count()), 0);
    someAsleep_ = false;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        const btRigidBody& body = *m_nonStaticRigidBodies[i];
        bool asleep = SleeperHold::Sleeping(body);
        someAsleep_ |= asleep;
        seen_[static_cast<size_t>(groups_.GroupOf(body))] |= asleep ? kSomeAsleep : kSomeAwake;
    }
    if (!someAsleep_) return;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        int group = groups_.GroupOf(*m_nonStaticRigidBodies[i]);
        if (seen_[static_cast<size_t>(group)] == (kSomeAsleep | kSomeAwake)) {
            WakeGroup(group, true);
            seen_[static_cast<size_t>(group)] = kSomeAwake;
        }
    }
    for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *m_dispatcher1->getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold.getBody0();
        const btCollisionObject* b = manifold.getBody1();
        bool sleepsA = SleeperHold::Sleeping(*a), sleepsB = SleeperHold::Sleeping(*b);
        if (sleepsA == sleepsB) continue;
        const btCollisionObject& sleeper = sleepsA ? *a : *b;
        if (Hits(manifold, sleeper)) WakeGroup(groups_.GroupOf(sleeper), true);
    }
}

bool SettlingWorld::Hits(const btPersistentManifold& manifold, const btCollisionObject& sleeper) const {
    bool sleeperFirst = &sleeper == manifold.getBody0();
    const btCollisionObject& other = sleeperFirst ? *manifold.getBody1() : *manifold.getBody0();
    if (!other.isActive() || !other.hasContactResponse() || !sleeper.hasContactResponse()) return false;
    // A moving kinematic body wakes what it touches, as in Bullet's own islands.
    if (other.isKinematicObject()) return true;
    const btRigidBody* mover = btRigidBody::upcast(&other);
    const btRigidBody* body = btRigidBody::upcast(&sleeper);
    if (other.isStaticObject() || !mover || !body) return false;
    btScalar wakeSpeed = body->getLinearSleepingThreshold();
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        const btVector3& at = sleeperFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
        btVector3 velocity = mover->getVelocityInLocalPoint(at - mover->getCenterOfMassPosition());
        // The normal points from the second body to the first.
        btScalar approach = sleeperFirst ? velocity.dot(point.m_normalWorldOnB) : -velocity.dot(point.m_normalWorldOnB);
        // Fast enough to count, and close enough to arrive within the step.
        if (approach > wakeSpeed && point.getDistance() <= approach * m_solverInfo.m_timeStep) return true;
    }
    return false;
}

// Bullet's islands, except that a sleeping body and an awake one touching do not join: the sleeper keeps
// its island asleep and the solver sees it as fixed ground.
void SettlingWorld::JoinIslands(bool figuresChanged) {
    btSimulationIslandManager& islands = *m_islandManager;
    int index = 0;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
        object->setCompanionId(-1);
        object->setHitFraction(1);
    }
    // A body's island tag is its place among the moving objects, and joints join the same tags until the
    // figures change.
    if (figuresChanged) TagJoints();
    islands.initUnionFind(index);
    btUnionFind& unions = islands.getUnionFind();
    btOverlappingPairCache* pairs = getPairCache();
    btBroadphasePair* pair = pairs->getOverlappingPairArrayPtr();
    for (int i = 0; i < pairs->getNumOverlappingPairs(); ++i) {
        auto* a = static_cast<btCollisionObject*>(pair[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair[i].m_pProxy1->m_clientObject);
        if (!a || !b || !a->mergesSimulationIslands() || !b->mergesSimulationIslands()) continue;
        if (SleeperHold::Sleeping(*a) != SleeperHold::Sleeping(*b)) continue;
        unions.unite(a->getIslandTag(), b->getIslandTag());
    }
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        const btCollisionObject* a = m_predictiveManifolds[i]->getBody0();
        const btCollisionObject* b = m_predictiveManifolds[i]->getBody1();
        if (a && b && !a->isStaticOrKinematicObject() && !b->isStaticOrKinematicObject())
            unions.unite(a->getIslandTag(), b->getIslandTag());
    }
    for (const auto& [a, b] : jointTags_) unions.unite(a, b);
    islands.storeIslandActivationState(this);
}

void SettlingWorld::TagJoints() {
    jointTags_.clear();
    for (int i = 0; i < m_constraints.size(); ++i) {
        const btTypedConstraint& joint = *m_constraints[i];
        const btRigidBody& a = joint.getRigidBodyA();
        const btRigidBody& b = joint.getRigidBodyB();
        if (joint.isEnabled() && !a.isStaticOrKinematicObject() && !b.isStaticOrKinematicObject())
            jointTags_.emplace_back(a.getIslandTag(), b.getIslandTag());
    }
}

void SettlingWorld::solveConstraints(btContactSolverInfo& info) {
    if (someAsleep_) hold_.Hold(*m_dispatcher1);
    SolveIslands(info);
    shaken_.clear();
    hold_.Release(shaken_);
    for (btCollisionObject* sleeper : shaken_) WakeGroup(groups_.GroupOf(*sleeper), false);
}

void SettlingWorld::SolveIslands(btContactSolverInfo& info) { btDiscreteDynamicsWorld::solveConstraints(info); }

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

// A figure every part of which has been still for the delay sleeps, whatever it touches.
void SettlingWorld::SleepSettledGroups() {
    if (sleepDelay_ <= 0) return;
    seen_.assign(static_cast<size_t>(groups_.count()), 0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        const btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (!Settled(body)) seen_[static_cast<size_t>(groups_.GroupOf(body))] = kUnsettled;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || seen_[static_cast<size_t>(groups_.GroupOf(*body))] & kUnsettled) continue;
        if (SleeperHold::Sleeping(*body)) continue;
        body->setActivationState(ISLAND_SLEEPING);
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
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
