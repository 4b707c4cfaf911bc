/*
 * Turns a tap, a click or a pad press into one launch of the crew. Update polls the pad first,
 * then touch or mouse, and counts Timer down last. All of them meet in StartThrow, which refuses
 * while Timer is above zero and disarms itself on success, so Restart must be called before
 * another throw.
 */
#include "game/crowd/SwipeController.h"

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "game/core/CurrentGame.h"
#include "game/ui/UIController.h"

namespace ts {

// On a screen 1080 wide, a tap at (790, 500) is 250 right of centre and gives (-5, 15, -8). The
// sideways part reaches its limit of 25 at 1250 pixels from the centre.
Vec3 SwipeController::VelocityForTap(Vec3 p, int screenWidth) {
    float fromCentre = p.x - static_cast<float>(screenWidth / 2);
    return {-Clamp(fromCentre / 50.f, -25.f, 25.f), p.y / 100.f + 10.f, -8.f};
}

// A stick at (0.5, 0) on a 1000 by 800 screen aims at (750, 400).
Vec3 SwipeController::AimForStick(Vec2 stick, int screenWidth, int screenHeight) {
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    return {w * 0.5f * (1.f + Clamp(stick.x, -1.f, 1.f)), h * 0.5f * (1.f + Clamp(stick.y, -1.f, 1.f)), 0};
}

void SwipeController::ReadPad() {
    UIController* hud = CurrentHud();
    if (Timer > 0) {
        if (aimShown_ && hud) hud->ShowInputGizmo(false);
        aimShown_ = false;
        return;
    }
    int w = Platform::screenWidth(), h = Platform::screenHeight();
    Vec2 stick = Input::padStick();
    Vec3 aim = AimForStick(stick, w, h);
    bool leaning = stick.x != 0 || stick.y != 0;
    // The gizmo is switched only when leaning starts or ends; its end point follows the stick
    // every frame.
    if (hud && leaning != aimShown_) hud->ShowInputGizmo(leaning);
    aimShown_ = leaning;
    if (hud && leaning) hud->UpdateInputGizmo({w * 0.5f, h * 0.5f, 0}, aim);
    // With the focus ring on a HUD button, A presses that button instead.
    if (!Input::GetPadButtonDown(PadButton::A) || UISystem::Of(scene()).selected()) return;
    Input::UsePadButtonDown(PadButton::A);
    StartThrow(aim, true);
}

void SwipeController::Update() {
    ReadPad();
    if (Input::touchCount() > 0) {
        const Touch& t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Began) StartThrow({t.position.x, t.position.y, 0});
    } else if (Input::GetMouseButtonDown(0)) {
        Vec2 m = Input::mousePosition();
        StartThrow({m.x, m.y, 0});
    }
    // While disarmed this changes nothing: floats near 100000000 lie 8 apart, so subtracting a
    // frame's time rounds back to the same value.
    Timer -= Time::deltaTime;
}

void SwipeController::StartThrow(Vec3 p, bool fromPad) {
    if (Timer > 0) return;
    // A tap on a button of the HUD (the gear, the switch button) is the button's, not a throw.
    if (!fromPad && UISystem::Of(scene()).IsOverUI({p.x, p.y})) return;
    aimShown_ = false;
    // Disarmed before the game is called, so a pad press and a tap in the same Update still give
    // one throw.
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
