/*
 * Writes the target's world position plus Offset on each Update, leaving rotation alone.
 */
#include "game/behaviours/FollowOtherController.h"

#include "engine/core/GameObject.h"

namespace ts {

void FollowOtherController::Update() {
    if (GameObject* target = Target.Get()) transform().SetPosition(target->transform().position() + Offset);
}

}  // namespace ts
