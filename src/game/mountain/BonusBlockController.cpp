#include "game/mountain/BonusBlockController.h"

namespace ts {

void BonusBlockController::SetUsed(bool used) {
    if (used && !_Used) UsedLook = true;
    _Used = used;
}

bool BonusBlockController::Use() {
    if (_Used) return false;
    SetUsed(true);
    return true;
}

}  // namespace ts
