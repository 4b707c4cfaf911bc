/*
 * Sets the animator's "Sit" flag on enable, but only when AnimationName is exactly "sit".
 */
#include "game/town/SetAnimController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace ts {

void SetAnimController::OnEnable() {
    if (AnimationName != "sit") return;
    if (auto* a = gameObject().GetInChildren<Animator>(true)) a->SetBool("Sit", true);
}

}  // namespace ts
