#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace ts {

// One block of the landing field. The first scoring hit marks it used; the renderer shows the used
// look from then on until the field is regenerated.
class BonusBlockController : public Behaviour {
public:
    int32_t Value = 0;      // added to the drop's bonus multiplier on the first hit
    bool UsedLook = false;  // the renderer draws the block with its used material

    bool Used() const { return _Used; }
    void SetUsed(bool used);
    // Marks the block used; true only for the hit that used it.
    bool Use();

private:
    bool _Used = false;
};

}  // namespace ts
