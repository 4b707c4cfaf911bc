#pragma once
#include "engine/physics/BoxContactAlgorithm.h"

namespace ts {

// Bullet's narrow phase for a box against a sphere (a rag doll's head against another's trunk), in
// closed form (BoxSphereContact) instead of GJK and EPA.
class BoxSphereAlgorithm : public BoxContactAlgorithm {
public:
    using BoxContactAlgorithm::BoxContactAlgorithm;

    // From now on box-sphere contacts of this dispatcher come from here.
    static void Register(btCollisionDispatcher& dispatcher) {
        BoxContactAlgorithm::Register<BoxSphereAlgorithm>(dispatcher, SPHERE_SHAPE_PROXYTYPE);
    }

protected:
    void AddContacts(const btBoxShape& box, const btTransform& boxPose, const btCollisionObjectWrapper& round,
                     btScalar reach, btManifoldResult& result) override;
};

}  // namespace ts
