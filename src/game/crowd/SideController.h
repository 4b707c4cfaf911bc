#pragma once
// A side wall of the drop: a member touching it raises the crowd's flag for that side.
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class PlayerController;

class SideController : public Behaviour {
public:
    bool LeftSide = false;
    Weak<PlayerController> Crowd;

    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace ts
