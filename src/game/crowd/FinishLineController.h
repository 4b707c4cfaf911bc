#pragma once
// The finish line's trigger: the first member through it makes the crowd tally itself. It reacts once
// per drop.
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class PlayerController;

class FinishLineController : public Behaviour {
public:
    Weak<PlayerController> Crowd;
    // Several members can enter within one step; only the first counts.
    bool Fired = false;

    void OnTriggerEnter(Collider& other) override;
    // Armed again for the next drop, so every drop meets the same finish line.
    void Rearm();
};

}  // namespace ts
