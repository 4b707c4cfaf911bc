/*
 * Adds up game time since the burst was switched on and calls it alive while that stays below
 * lifetime; particles themselves are not looked at.
 */
#include "game/behaviours/EffectParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace ts {

void EffectParticles::Update() { _Age += Time::deltaTime; }

bool EffectParticles::IsAlive(bool withChildren) const {
    if (isActiveAndEnabled() && _Age < lifetime) return true;
    if (!withChildren) return false;
    for (Transform* child : transform().children()) {
        std::vector<EffectParticles*> below;
        child->gameObject().GetAllInChildren(below);
        // Each burst found is asked about its own age only, so the search does not recurse.
        for (EffectParticles* p : below)
            if (p->IsAlive(false)) return true;
    }
    return false;
}

}  // namespace ts
