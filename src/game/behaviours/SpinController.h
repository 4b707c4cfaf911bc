#pragma once
#include "engine/core/Component.h"

namespace ts {

// Spins its object about its own axes at the given speeds (radians a second), on physics steps.
class SpinController : public Behaviour {
public:
    float XAxisSpeed = 0, YAxisSpeed = 0, ZAxisSpeed = 0;
    float xa = 0, ya = 0, za = 0;  // the angles reached, radians, kept within one turn

protected:
    void FixedUpdate() override;
};

}  // namespace ts
