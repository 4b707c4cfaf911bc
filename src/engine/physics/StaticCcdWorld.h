#pragma once
#include <btBulletDynamicsCommon.h>

namespace ts {

class StaticOnlySweepCallback;

// Bullet's discrete world with continuous collision (speculative contacts and motion clamping)
// restricted to static geometry. Bodies of any shape, compound ones included, sweep a sphere.
class StaticCcdWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // True when the body moves far enough this step to need a sweep; fills predicted.
    bool NeedsSweep(btRigidBody& body, btScalar timeStep, btTransform& predicted);
    void Sweep(btRigidBody& body, const btTransform& predicted, StaticOnlySweepCallback& result);
    void AddPredictiveContact(btRigidBody& body, const btTransform& predicted, const StaticOnlySweepCallback& hit);
};

}  // namespace ts
