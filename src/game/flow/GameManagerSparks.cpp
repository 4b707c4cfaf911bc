// The blood-splash pool: splashes of every look share one pool, so a free slot is reused whatever template
// made it.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"

namespace ts {

GameObject* GameManager::AllocSpark(const ObjectTemplate& sparkTemplate) {
    sparks_.Init(scene(), SparksParent, nullptr);
    return sparks_.AllocFrom(sparkTemplate);
}

void GameManager::FreeSpark(GameObject& member) {
    if (!sparks_.Free(member)) Log::Warn("FreeSpark: '{}' is not a splash of the pool", member.name());
}

}  // namespace ts
