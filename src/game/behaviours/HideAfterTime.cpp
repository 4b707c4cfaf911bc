/*
 * Runs Timer down by game time and switches the object off at zero.
 */
#include "game/behaviours/HideAfterTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace ts {

void HideAfterTime::Update() {
    Timer -= Time::deltaTime;
    if (Timer <= 0) gameObject().SetActive(false);
}

}  // namespace ts
