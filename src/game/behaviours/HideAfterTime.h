#pragma once
#include "engine/core/Component.h"

namespace ts {

// Hides its object HideTime seconds of game time after each time it is shown.
class HideAfterTime : public Behaviour {
public:
    float HideTime = 4.f;
    float Timer = 4.f;

protected:
    void OnEnable() override { Timer = HideTime; }
    void Update() override;
};

}  // namespace ts
