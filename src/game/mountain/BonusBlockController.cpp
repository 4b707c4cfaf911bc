#include "game/mountain/BonusBlockController.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace ts {

void BonusBlockController::SetUsed(bool used) {
    if (used && !_Used) {
        UsedLook = true;
        std::vector<MeshRenderer*> renderers;
        gameObject().GetAllInChildren(renderers, true);
        if (UsedMaterial)
            for (MeshRenderer* r : renderers) r->material = UsedMaterial;
    }
    _Used = used;
}

bool BonusBlockController::Use() {
    if (_Used) return false;
    SetUsed(true);
    return true;
}

}  // namespace ts
