/*
 * Turns the player's touch on the doorway volume into a GotoInterior call, and works out where a
 * walker reappears afterwards. PlaceInFront reads the BoxCollider on the same object; without one
 * it only steps back.
 */
#include "game/town/EntranceController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"

namespace ts {

namespace {
constexpr float kClearance = 0.1f;
}

void EntranceController::ShowArrow(bool show) {
    if (GameObject* arrow = Arrow.Get())
        arrow->SetActive(show);
    else
        Log::Warn("EntranceController: doorway {} has no arrow to show", static_cast<int>(Entrance));
}

Vec3 EntranceController::PlaceInFront(Vec3 wentIn, float radius) const {
    Vec3 out = wentIn - Vec3{0, 0, 1};
    const BoxCollider* box = gameObject().Get<BoxCollider>();
    if (!box) return out;
    Vec3 s = transform().lossyScale();
    Vec3 half = Scale(box->size(), {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * 0.5f;
    // In the doorway's own frame: the volume's front face is at -half.z.
    Vec3 local = transform().rotation().Inverse() * (out - box->WorldCenter());
    // Only a spot within the door's width, widened by the radius, is pushed out. With half.z 0.5
    // and radius 0.35, front is -0.95, so a local z of -0.6 becomes -0.95.
    bool acrossDoor = std::fabs(local.x) < half.x + radius;
    float front = -half.z - radius - kClearance;
    if (acrossDoor && local.z > front) {
        local.z = front;
        Vec3 placed = box->WorldCenter() + transform().rotation() * local;
        out = {placed.x, out.y, placed.z};
    }
    return out;
}

void EntranceController::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (GotoInterior) GotoInterior(Entrance);
}

}  // namespace ts
