#pragma once
#include "engine/core/Component.h"

namespace ts {

// Hides its object HideTimer seconds of game time after each time it is shown; HideAfterTime with a
// shorter default.
class HideAfterTimerController : public Behaviour {
public:
    float HideTimer = 2.f;
    float Timer = 0.f;

protected:
    void OnEnable() override { Timer = HideTimer; }
    void Update() override;
};

}  // namespace ts
