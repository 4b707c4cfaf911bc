#pragma once
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace ts {

// Hands the solver every contact between an awake body and a sleeping one as a contact with fixed ground in
// the sleeper's place. A sleeping body is not moved by the step, so if the solver saw it as it is, it would
// take impulses and keep the velocity they give without moving, and the awake body would sink into it as into
// something light. After the solve the contacts get their sleepers back, and a sleeper whose new contacts
// pushed hard enough to set it moving is named, so it can be woken.
class SleeperHold {
public:
    SleeperHold();

    static bool Sleeping(const btCollisionObject& object) {
        return object.getActivationState() == ISLAND_SLEEPING && !object.isStaticOrKinematicObject();
    }

    void Hold(btDispatcher& dispatcher);
    // Puts the sleepers back; those shaken by this step's new contacts are added to `shaken`.
    void Release(std::vector<btCollisionObject*>& shaken);

private:
    struct Held {
        btPersistentManifold* manifold;
        const btCollisionObject* sleeper;
        bool first;  // the sleeper is the manifold's first body
    };

    btCollisionObject fixed_;
    std::vector<Held> held_;
};

}  // namespace ts
