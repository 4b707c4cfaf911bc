#pragma once
#include "engine/core/Component.h"

namespace ts {

// On its first frame moves its object to one of five evenly spaced places across Range, at height 0.47.
class RandPosController : public Behaviour {
public:
    float Range = 2.f;

protected:
    void Start() override;
};

}  // namespace ts
