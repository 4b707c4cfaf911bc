/*
 * Places the camera once per fixed step: looking at the crowd's average position while the game is
 * over, otherwise chasing Target with smoothing. Choose sets Target and the matching member
 * controller together, so chase speed and spectator text belong to the same person.
 * TargetChangeTimer holds back the next automatic pick, and SwitchTimer softens the chase after
 * such a pick.
 */
#include "game/crowd/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CurrentGame.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/PlayerCrowdMemberController.h"
#include "game/mountain/MountainGenerator.h"

namespace ts {

GameManager* CameraController::Game() const { return CurrentGame(); }

Vec3 CameraController::Slerp(Vec3 u, Vec3 v, float t) {
    t = Clamp01(t);
    float lu = u.Length(), lv = v.Length();
    float length = Lerp(lu, lv, t);
    // A vector of almost no length has no direction to turn, and dividing by its length would blow
    // up.
    if (lu < 1e-6f || lv < 1e-6f) return Lerp(u, v, t);
    Vec3 a = u / lu, b = v / lv;
    // Rounding can push the dot product of unit vectors just past 1, where acos returns NaN.
    float cosAngle = Clamp(Dot(a, b), -1.f, 1.f);
    float angle = std::acos(cosAngle);
    if (angle < 1e-5f) return a * length;
    // Turn a towards b in their common plane; for opposite vectors any perpendicular plane will do.
    Vec3 axis = Cross(a, b);
    // Opposite vectors have no cross product to use. The helper axis is x unless a already lies
    // close to it, then y, so the second cross product cannot vanish as well.
    if (axis.SqrLength() < 1e-12f) {
        axis = Cross(a, std::fabs(a.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0});
    }
    // A unit vector at right angles to a, on the side of b; a turn of 0 gives a and a turn of the
    // full angle gives b.
    Vec3 perp = Cross(axis.Normalized(), a);
    float turn = angle * t;
    return (a * std::cos(turn) + perp * std::sin(turn)) * length;
}

void CameraController::Announce() {
    auto* m = PlayerCrowdMemberController.Get();
    if (m && SetSpectator) SetSpectator("Spectating " + m->NameTagText());
}

void CameraController::Choose(GameObject* member) {
    Target.Reset(member);
    PlayerCrowdMemberController.Reset(member ? member->Get<ts::PlayerCrowdMemberController>() : nullptr);
    if (member) Announce();
}

void CameraController::Setup() {
    ts::PlayerController* crowd = Crowd.Get();
    GameObject* first = crowd ? crowd->GetFastestMovingPerson() : nullptr;
    Target.Reset(first);
    if (first) Choose(first);
}

void CameraController::Restart() {
    transform().SetPosition({0, 41, MountainGenerator::Current().MaxRadius + 5});
    transform().SetRotation(Quat::Euler(40, 180, 0));
}

void CameraController::DelaySwitchCamera(const GameObject& trans) {
    if (Target.Get() == &trans) TargetChangeTimer = 2.f;
}

void CameraController::Pause(float time) {
    // Without a target Follow does nothing, so the camera stands still until the timer runs out
    // and Step picks someone.
    Target.Reset();
    TargetChangeTimer = time;
}

void CameraController::SwitchFocus() {
    ts::PlayerController* crowd = Crowd.Get();
    int n = crowd ? crowd->MemberCount() : 0;
    if (n == 0) return;
    FocusIndex += 1;
    // Also brings the index back to 0 when the crowd has shrunk below it.
    if (FocusIndex >= n) FocusIndex = 0;
    TargetChangeTimer = 4.f;
    Choose(crowd->GetPerson(FocusIndex));
}

float CameraController::FollowSpeed() const {
    auto* m = PlayerCrowdMemberController.Get();
    if (!m) return kBaseFollowSpeed;
    // A member at speed 30 is chased at 10 + 3 = 13; the cap of 20 is reached at speed 100.
    return std::min(kMaxFollowSpeed, kBaseFollowSpeed + m->Speed() / 10.f);
}

void CameraController::FixedUpdate() { Step(Time::fixedDeltaTime); }

void CameraController::Step(float dt) {
    ts::GameManager* game = Game();
    if (!game) return;
    if (game->UpgradesView && game->UpgradesView->activeInHierarchy()) return;
    if (game->IsGameOver()) {
        Overview(*game);
        return;
    }
    TargetChangeTimer -= dt;
    // While the fastest member is already followed the timer stays at or below zero, so this check
    // repeats every step.
    if (TargetChangeTimer <= 0) {
        ts::PlayerController* crowd = Crowd.Get();
        GameObject* f = crowd ? crowd->GetFastestMovingPerson() : nullptr;
        if (f != Target.Get()) {
            if (f) {
                Choose(f);
            } else {
                PlayerCrowdMemberController.Reset();
            }
            SwitchTimer = kEaseInSeconds;
            TargetChangeTimer += 3.f;
        }
    }
    Follow(dt);
}

void CameraController::Overview(const ts::GameManager& game) {
    float r = MountainGenerator::Current().MaxRadius;
    transform().SetPosition(game.IsWaiting() ? Vec3{0, 36, r} : Vec3{0, 31, r - 10});
    ts::PlayerController* crowd = Crowd.Get();
    LookAt(crowd ? crowd->AveragePos() : Vec3{});
}

void CameraController::Follow(float dt) {
    GameObject* target = Target.Get();
    if (!target) return;
    float a = FollowSpeed();
    if (SwitchTimer > 0) {
        // The factor grows from 0 to 1: with 0.25 s left it is 2 * (0.5 - 0.25) = 0.5. The 2 is
        // the inverse of kEaseInSeconds and has to change with it.
        a = a * 2.f * (kEaseInSeconds - SwitchTimer);
        SwitchTimer -= dt;
    }
    Vec3 at = target->transform().position();
    transform().SetPosition(Slerp(transform().position(), at + CameraOffset, a * dt));
    // Right after a change of member PrevTargetPos is still the old one's place, so the view
    // starts turning from there.
    LookAt(Slerp(PrevTargetPos, at, a * dt));
    PrevTargetPos = at;
}

void CameraController::LookAt(Vec3 point) {
    Vec3 dir = point - transform().position();
    // A point at the camera itself gives no direction, so the last rotation stays.
    if (dir.SqrLength() < 1e-10f) return;
    transform().SetRotation(Quat::LookRotation(dir, Vec3::Up()));
}

}  // namespace ts
