/*
 * Turns a collision with an object tagged Player into the crowd's left or right block flag, and
 * never lowers the flag again here.
 */
#include "game/crowd/SideController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/crowd/PlayerController.h"

namespace ts {

void SideController::OnCollisionEnter(const Collision& collision) {
    PlayerController* crowd = Crowd.Get();
    if (!crowd || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (LeftSide)
        crowd->SetBlockLeft(true);
    else
        crowd->SetBlockRight(true);
}

}  // namespace ts
