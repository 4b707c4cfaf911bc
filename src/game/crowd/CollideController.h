#pragma once
// On every body-part collider of a rag doll: a hard knock on the tunnel becomes injuries and blood,
// the first touch of a bonus block raises the drop's landing bonus.
#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "game/core/ColliderPart.h"

namespace ts {

class PlayerCrowdMemberController;

class CollideController : public Behaviour {
public:
    // A knock harder than this keeps the camera on the member a little longer.
    static constexpr float kCameraHoldDamage = 20.f;
    // Impact speed per darkened vertex.
    static constexpr float kDamagePerBloodVertex = 5.f;

    Weak<PlayerCrowdMemberController> Parent;
    ColliderPart Part = ColliderPart::Chest;

    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace ts
