#pragma once
// The drop view's camera: an overview of the platform before and after the drop, and during it a chase
// of one member at a time, by default the fastest one, easing in after every change of member.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace ts {

class GameManager;
class PlayerController;
class PlayerCrowdMemberController;

class CameraController : public Behaviour {
public:
    static constexpr float kBaseFollowSpeed = 10.f;
    static constexpr float kMaxFollowSpeed = 20.f;
    static constexpr float kEaseInSeconds = 0.5f;

    Vec3 CameraOffset{0, 2, 1};
    Weak<GameObject> Target;
    Weak<ts::PlayerCrowdMemberController> PlayerCrowdMemberController;
    float TargetChangeTimer = 0;
    Vec3 PrevTargetPos{0, 0, 0};
    float SwitchTimer = 0;
    int32_t FocusIndex = 0;

    // Set by the content.
    Weak<ts::PlayerController> Crowd;
    // The HUD's spectator line ("Spectating " + name); wired by the content.
    std::function<void(const std::string&)> SetSpectator;

    void Setup();
    void Restart();
    void SwitchCamera() { TargetChangeTimer = 0; }
    void DelaySwitchCamera(const GameObject& trans);
    void Pause(float time);
    void SwitchFocus();
    // The speed the camera chases its target with this step (before the ease-in).
    float FollowSpeed() const;
    // One step of the camera's work (FixedUpdate does this with the step length).
    void Step(float dt);

    // Spherical interpolation of two vectors from the origin: the direction turns by t of the angle
    // between them, the length goes linearly; t is clamped to [0, 1].
    static Vec3 Slerp(Vec3 u, Vec3 v, float t);

protected:
    void FixedUpdate() override;

private:
    ts::GameManager* Game() const;
    void Announce();
    void Choose(GameObject* member);
    void Overview(const ts::GameManager& game);
    void Follow(float dt);
    void LookAt(Vec3 point);
};

}  // namespace ts
