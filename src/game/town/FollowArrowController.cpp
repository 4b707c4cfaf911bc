/*
 * Keeps the arrow 0.1 above its parent and yaws it towards the stored target, as long as that
 * parent exists.
 */
#include "game/town/FollowArrowController.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace ts {

void FollowArrowController::SetTarget(Vec3 target) {
    gameObject().SetActive(target.SqrLength() >= 1e-10f);
    target_ = target;
}

void FollowArrowController::FixedUpdate() {
    GameObject* parent = Parent.Get();
    if (!parent) return;
    Vec3 p = parent->transform().position();
    Vec3 d = target_ - p;
    float len = d.Length();
    d = len > 0.00001f ? d / len : Vec3{};
    transform().SetPosition(p + Vec3{0, 0.1f, 0});
    // Yaw is measured from +z: a target straight along +x gives 90 degrees, one directly overhead
    // gives 0.
    float angle = (d.x == 0 && d.z == 0) ? 0.f : std::atan2(d.x, d.z) * kRad2Deg;
    transform().SetRotation(Quat::AngleAxis(angle, Vec3::Up()));
}

}  // namespace ts
