#include "engine/physics/StaticCcdWorld.h"

#include <algorithm>
#include <vector>

#include "engine/core/FetchAhead.h"
#include "engine/physics/ShapeBounds.h"
#include "engine/physics/StaticOnlySweepCallback.h"

namespace ts {

namespace {

// How many turns ahead the passes over every body fetch a body, and then what it points to.
constexpr int kBodiesAhead = 8;
constexpr int kPointeesAhead = 4;

}  // namespace

StaticCcdWorld::StaticCcdWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                               btCollisionConfiguration* config)
    : SettlingWorld(dispatcher, broadphase, solver, config) {
    // Bullet's own continuous mode only widens every moving body's broadphase bounds over its
    // last step: twice the bounds work, for pairs nobody sweeps. The sweeps here need none of it.
    getDispatchInfo().m_useContinuous = false;
}

void StaticCcdWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    SettlingWorld::addCollisionObject(object, group, mask);
    statics_.Add(*object);
}

void StaticCcdWorld::removeCollisionObject(btCollisionObject* object) {
    // A mesh that leaves may be freed and another built in its place: nothing kept may outlive it.
    if (StaticSweepSet::Qualifies(*object))
        for (Plan& plan : plans_) plan.triangles.Clear();
    statics_.Remove(*object);
    SettlingWorld::removeCollisionObject(object);
}

void StaticCcdWorld::SortConstraints(bool (*before)(const btTypedConstraint*, const btTypedConstraint*)) {
    std::vector<btTypedConstraint*> sorted(static_cast<size_t>(m_constraints.size()));
    for (int i = 0; i < m_constraints.size(); ++i) sorted[static_cast<size_t>(i)] = m_constraints[i];
    std::stable_sort(sorted.begin(), sorted.end(), before);
    for (int i = 0; i < m_constraints.size(); ++i) m_constraints[i] = sorted[static_cast<size_t>(i)];
    JointsReordered();
}

void StaticCcdWorld::updateAabbs() {
    // Bullet widens the bounds over the step for its own continuous mode, which the sweeps replace.
    if (getDispatchInfo().m_useContinuous) return btCollisionWorld::updateAabbs();
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    const int count = m_collisionObjects.size();
    for (int i = 0; i < count; ++i) {
        if (i + kBodiesAhead < count) FetchAhead::Whole(m_collisionObjects[i + kBodiesAhead]);
        if (i + kPointeesAhead < count) {
            const btCollisionObject& soon = *m_collisionObjects[i + kPointeesAhead];
            FetchAhead::Lines(soon.getCollisionShape(), 2 * 64);
            FetchAhead::Lines(soon.getBroadphaseHandle(), 2 * 64);
        }
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        btVector3 min, max;
        ShapeBounds::Of(*object->getCollisionShape(), object->getWorldTransform(), min, max);
        min -= threshold;
        max += threshold;
        // Bullet takes a moving body with absurd bounds out of the simulation (and says so once).
        if (!object->isStaticObject() && !((max - min).length2() < btScalar(1e12))) updateSingleAabb(object);
        else m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), min, max, m_dispatcher1);
    }
}

void StaticCcdWorld::SolveIslands(btContactSolverInfo& info) {
    islandSolver_.Solve(*this, *m_islandManager, *m_constraintSolver, info, m_constraints, getDebugDrawer());
}

bool StaticCcdWorld::NeedsSweep(const btRigidBody& body, const btTransform& predicted) const {
    btScalar threshold = body.getCcdSquareMotionThreshold();
    return threshold > 0 && threshold < (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
}

void StaticCcdWorld::Sweep(btRigidBody& body, const btTransform& predicted, const Plan* plan,
                           StaticOnlySweepCallback& result) {
    btSphereShape sphere(body.getCcdSweptSphereRadius());
    result.allowedPenetration = getDispatchInfo().m_allowedCcdPenetration;
    result.m_collisionFilterGroup = body.getBroadphaseProxy()->m_collisionFilterGroup;
    result.m_collisionFilterMask = body.getBroadphaseProxy()->m_collisionFilterMask;
    btTransform to = predicted;
    to.setBasis(body.getWorldTransform().getBasis());
    if (plan) statics_.SweepNear(plan->near, sphere, body.getWorldTransform(), to, result, 0);
    else statics_.Sweep(sphere, body.getWorldTransform(), to, result, 0);
}

void StaticCcdWorld::AddPredictiveContact(btRigidBody& body, const btTransform& predicted,
                                          const StaticOnlySweepCallback& hit) {
    const btTransform& from = body.getWorldTransform();
    btVector3 travel = (predicted.getOrigin() - from.getOrigin()) * hit.m_closestHitFraction;
    btScalar distance = travel.dot(-hit.m_hitNormalWorld);
    btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, hit.m_hitCollisionObject);
    m_predictiveManifolds.push_back(manifold);
    btVector3 pointB = from.getOrigin() + travel;
    btVector3 localB = hit.m_hitCollisionObject->getWorldTransform().inverse() * pointB;
    btManifoldPoint point(btVector3(0, 0, 0), localB, hit.m_hitNormalWorld, distance);
    int index = manifold->addManifoldPoint(point, true);
    btManifoldPoint& pt = manifold->getContactPoint(index);
    pt.m_combinedRestitution = 0;
    pt.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, hit.m_hitCollisionObject);
    pt.m_positionWorldOnA = from.getOrigin();
    pt.m_positionWorldOnB = pointB;
}

bool StaticCcdWorld::PathClear(btRigidBody& body, const btTransform& predicted, Plan& plan) {
    const btVector3& from = body.getWorldTransform().getOrigin();
    plan.start = from;
    plan.end = predicted.getOrigin();
    // The solver changes a free body's motion by a fraction of it; a wider box spares the
    // second sweep more often and costs nothing but a few more near misses.
    plan.slack = btMax(btScalar(0.25) * (plan.end - from).length(), body.getCcdSweptSphereRadius());
    btVector3 reach(1, 1, 1);
    reach *= body.getCcdSweptSphereRadius() + plan.slack;
    btVector3 min = from, max = from;
    min.setMin(plan.end);
    max.setMax(plan.end);
    // The next steps' looks lie a path further on each.
    plan.clear = !statics_.Gather(min - reach, max + reach, plan.near, &plan.triangles, (plan.end - from) * 6);
    plan.looked = true;
    return plan.clear;
}

bool StaticCcdWorld::Clears(const btRigidBody& body, const btTransform& predicted, const Plan& plan) const {
    return statics_.Clears(plan.near, body.getCcdSweptSphereRadius(), body.getWorldTransform().getOrigin(),
                           predicted.getOrigin());
}

const StaticCcdWorld::Plan* StaticCcdWorld::Covering(const btRigidBody& body, const btTransform& predicted,
                                                     int index) const {
    if (index >= static_cast<int>(plans_.size())) return nullptr;
    const Plan& plan = plans_[static_cast<size_t>(index)];
    // Both ends of the solved path (the solver may push the start out of a wall too) lie within slack of
    // the path looked at, so all of it does, and its sphere lies within the box looked into.
    btScalar slack2 = plan.slack * plan.slack;
    bool covered = plan.body == &body && plan.looked && (predicted.getOrigin() - plan.end).length2() <= slack2 &&
                   (body.getWorldTransform().getOrigin() - plan.start).length2() <= slack2;
    return covered ? &plan : nullptr;
}

void StaticCcdWorld::createPredictiveContacts(btScalar) {
    releasePredictiveContacts();
    if (staticsMoved_) statics_.Refresh();
    staticsMoved_ = false;
    statics_.Forget();
    const int count = m_nonStaticRigidBodies.size();
    plans_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i + kBodiesAhead < count) {
            FetchAhead::Lines(m_nonStaticRigidBodies[i + kBodiesAhead], sizeof(btCollisionObject));
            FetchAhead::Lines(&plans_[static_cast<size_t>(i + kBodiesAhead)], 64);
        }
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        Plan& plan = plans_[static_cast<size_t>(i)];
        plan.body = &body;
        plan.looked = plan.clear = false;
        body.setHitFraction(1.f);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        // Bullet has just predicted this step's free motion of every moving body into its
        // interpolation transform, from the same velocities: no need to integrate it again.
        const btTransform& predicted = body.getInterpolationWorldTransform();
        if (!NeedsSweep(body, predicted) || PathClear(body, predicted, plan) || Clears(body, predicted, plan)) continue;
        StaticOnlySweepCallback hit(&body, body.getWorldTransform().getOrigin(), predicted.getOrigin());
        Sweep(body, predicted, &plan, hit);
        if (hit.hasHit() && hit.m_closestHitFraction < 1.f) AddPredictiveContact(body, predicted, hit);
    }
}

void StaticCcdWorld::integrateTransforms(btScalar timeStep) {
    btTransform predicted;
    const int count = m_nonStaticRigidBodies.size();
    for (int i = 0; i < count; ++i) {
        if (i + kBodiesAhead < count) FetchAhead::Whole(m_nonStaticRigidBodies[i + kBodiesAhead]);
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1.f);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        body.predictIntegratedTransform(timeStep, predicted);
        const Plan* plan = nullptr;
        if (NeedsSweep(body, predicted) &&
            !((plan = Covering(body, predicted, i)) && (plan->clear || Clears(body, predicted, *plan)))) {
            StaticOnlySweepCallback hit(&body, body.getWorldTransform().getOrigin(), predicted.getOrigin());
            Sweep(body, predicted, plan, hit);
            if (hit.hasHit() && hit.m_closestHitFraction < 1.f) {
                // Stop at the wall; the discrete contact next step takes the velocity.
                body.setHitFraction(hit.m_closestHitFraction);
                body.predictIntegratedTransform(timeStep * hit.m_closestHitFraction, predicted);
                body.setHitFraction(0.f);
            }
        }
        body.proceedToTransform(predicted);
    }
}

}  // namespace ts
