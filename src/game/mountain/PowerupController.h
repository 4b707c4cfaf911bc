#pragma once
#include "engine/core/Component.h"

namespace ts {

class GameObject;

// A power-up on the mountain: a crew member touching it during a drop raises the drop's multiplier, up
// to 4, and the power-up disappears until the next game.
class PowerupController : public Behaviour {
public:
    static constexpr int kMaxMultiplier = 4;

    // A contact began with `other`; true when it collected the power-up.
    bool Touch(GameObject& other);

    void OnCollisionEnter(const Collision& collision) override;
    // Power-ups are usually triggers, so they do not knock the crew off course.
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ts
