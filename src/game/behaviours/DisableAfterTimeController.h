#pragma once
#include "engine/core/Component.h"

namespace ts {

// Hides its object MaxTime seconds of game time after it was shown. The clock runs on physics steps, so
// it stands still while the game is paused.
class DisableAfterTimeController : public Behaviour {
public:
    float MaxTime = 8.f;
    float Timer = 0.f;

    // Gives the object its full time again, as when it was just shown.
    void Restart() { Timer = MaxTime; }
    void CloseEarly();
    void CheckNextStage() {}

protected:
    void OnEnable() override { Restart(); }
    void FixedUpdate() override;
};

}  // namespace ts
