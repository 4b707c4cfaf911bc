#pragma once
// The kill floor below the mountain: members that fell out of the world are removed.
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class PlayerController;

class BoundaryController : public Behaviour {
public:
    Weak<PlayerController> Crowd;

    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace ts
