#pragma once
#include "engine/physics/BoxContactAlgorithm.h"

namespace ts {

// Bullet's narrow phase for a box against a capsule (a rag doll's trunk against another's limbs), in
// closed form (BoxCapsuleContact) instead of GJK and EPA.
class BoxCapsuleAlgorithm : public BoxContactAlgorithm {
public:
    using BoxContactAlgorithm::BoxContactAlgorithm;

    // From now on box-capsule contacts of this dispatcher come from here.
    static void Register(btCollisionDispatcher& dispatcher) {
        BoxContactAlgorithm::Register<BoxCapsuleAlgorithm>(dispatcher, CAPSULE_SHAPE_PROXYTYPE);
    }

protected:
    void AddContacts(const btBoxShape& box, const btTransform& boxPose, const btCollisionObjectWrapper& round,
                     btScalar reach, btManifoldResult& result) override;
};

}  // namespace ts
