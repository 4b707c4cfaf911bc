/*
 * Takes a member out of the crowd when a rigidbody tagged "Player" hits this collider. Contacts
 * without a rigidbody, or with no crowd set, are ignored.
 */
#include "game/crowd/BoundaryController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/crowd/PlayerController.h"

namespace ts {

void BoundaryController::OnCollisionEnter(const Collision& collision) {
    PlayerController* crowd = Crowd.Get();
    Rigidbody* body = collision.rigidbody;
    if (!crowd || !body) return;
    GameObject& bodyObject = body->gameObject();
    if (bodyObject.CompareTag("Player")) crowd->DestroyCrowdMember(bodyObject);
}

}  // namespace ts
