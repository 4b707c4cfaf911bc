/*
 * Switches a block between its first look and the used one, keeping the replaced materials so that
 * they can be put back. Use works once: until SetUsed(false) runs, a further call returns false
 * and changes nothing.
 */
#include "game/mountain/BonusBlockController.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace ts {

void BonusBlockController::SetUsed(bool used) {
    if (used && !used_) {
        UsedLook = true;
        std::vector<MeshRenderer*> renderers;
        gameObject().GetAllInChildren(renderers, true);
        if (UsedMaterial)
            for (MeshRenderer* r : renderers) {
                firstLook_.emplace_back(r, r->material);
                r->material = UsedMaterial;
            }
    }
    if (!used && used_) {
        UsedLook = false;
        for (auto& [renderer, material] : firstLook_) renderer->material = material;
        firstLook_.clear();
    }
    used_ = used;
}

bool BonusBlockController::Use() {
    if (used_) return false;
    SetUsed(true);
    return true;
}

}  // namespace ts
