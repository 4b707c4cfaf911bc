#include "game/crowd/SwipeController.h"

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "game/core/CurrentGame.h"

namespace ts {

Vec3 SwipeController::VelocityForTap(Vec3 p, int screenWidth) {
    float fromCentre = p.x - static_cast<float>(screenWidth / 2);
    return {-Clamp(fromCentre / 50.f, -25.f, 25.f), p.y / 100.f + 10.f, -8.f};
}

void SwipeController::Update() {
    if (Input::touchCount() > 0) {
        const Touch& t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Began) StartThrow({t.position.x, t.position.y, 0});
    } else if (Input::GetMouseButtonDown(0)) {
        Vec2 m = Input::mousePosition();
        StartThrow({m.x, m.y, 0});
    }
    Timer -= Time::deltaTime;
}

void SwipeController::StartThrow(Vec3 p) {
    if (Timer > 0) return;
    // A tap on a button of the HUD (the gear, the switch button) is the button's, not a throw.
    if (UISystem::Of(scene()).IsOverUI({p.x, p.y})) return;
    Timer = kDisarmed;
    GameManager* game = CurrentGame();
    if (game) game->MoveStartPlatform();
    StartTime = static_cast<float>(Time::time);
    StartTouchPos = p;
    Touching = true;
    Vec3 velocity = VelocityForTap(p, Platform::screenWidth());
    Log::Info(">>>> velocity = {}, {}", velocity.y, velocity.z);
    if (game) game->StartDrop(velocity);
}

}  // namespace ts
