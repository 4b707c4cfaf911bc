#pragma once
#include "game/town/AnimalController.h"

namespace ts {

// A horse grazes where the others attack.
class HorseController : public AnimalController {
protected:
    void ProcessAttack() override { ProcessAttackWith("isEating"); }
};

}  // namespace ts
