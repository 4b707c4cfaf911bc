#pragma once
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class GameObject;

// Shows the town's part of the HUD (the start button and the free-cash offer) only between drops.
class TownHudController : public Behaviour {
public:
    Weak<GameObject> Content;

protected:
    void Update() override;
};

}  // namespace ts
