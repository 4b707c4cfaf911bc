#pragma once
// The avatar of the town: the primary pointer becomes a floating joystick (or, with tap-to-move, a goal
// on the navigation mesh), the avatar turns to face its motion, runs, keeps the camera above and behind
// it, and tells plates and pickups when it steps on them.
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace ts {

class Animator;
class CharacterController;
class FollowArrowController;
class NavMeshAgent;

class UpgradesPlayerController : public Behaviour {
public:
    enum class eAIState : int32_t { Waiting = 0 };

    static constexpr float kRadius = 0.35f;  // of the avatar's capsule
    static constexpr float kHeight = 1.8f;
    static constexpr float kRunSpeed = 6.f;
    static constexpr float kFullDeflection = 100.f;  // pixels
    static constexpr float kDamping = 0.9f;
    static constexpr float kMotionDeadZone = 0.2f;  // squared planar speed
    static constexpr float kInputPause = 1.f;       // seconds after a reset or teleport
    static constexpr float kTapRayLength = 50.f;
    static constexpr int kTapRayMask = 1 << 3;  // the walkable ground
    static constexpr float kNavSampleRadius = 0.25f;

    static inline std::array<float, 9> RespawnZ{-1, -1, -1, -1, -1, -6.25f, -6.25f, -11.15f, -11.15f};
    static inline float BrickCollectionDistance = 0.75f;

    Weak<FollowArrowController> Arrow;
    Weak<GameObject> PlayerModel;
    Weak<GameObject> SmokeEffect;
    // The HUD's joystick picture; the HUD sets these.
    std::function<void(bool)> ShowInputGizmo;
    std::function<void(Vec3 start, Vec3 current)> UpdateInputGizmo;
    // Whether a press at this screen point belongs to the HUD (a button there): such a press never walks.
    std::function<bool(Vec2)> IsOverHud;
    // Whether a tap sets a goal on the navigation mesh instead of working the joystick.
    std::function<bool()> TapToMove;

    void SetPosition(Vec3 position);
    void ResetPlayer();
    void SetArrowTarget(Vec3 target);
    float GetRunSpeed() const { return kRunSpeed; }
    Vec3 GetRespawnPosition() const { return {0, 2, 0}; }
    Vec3 GetVelocity() const;

    void UpdateCameraOffset();
    void UpdateCamera(bool immediate);
    void CheckRun();
    // One step of the pointer's work on the velocity.
    Vec3 PlayerControl(Vec3 velocity);
    // False when the point under it is no ground the avatar can walk to.
    bool MoveToTargetHitPosition(Vec3 screenPosition);

    eAIState State() const { return state_; }
    bool Initialised() const { return initialised_; }
    float PauseInputTimer() const { return pauseInputTimer_; }
    Vec3 CameraOffset() const { return cameraOffset_; }
    bool Landscape() const { return landscape_; }
    std::optional<Vec3> PrevMousePos() const { return prevMousePos_; }
    Vec3 MouseStartPos() const { return mouseStartPos_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    CharacterController* Controller();
    NavMeshAgent* Agent();
    void SetRun(bool run);
    void WatchOrientation();
    Vec3 Coast(Vec3 velocity) const { return {velocity.x * kDamping, velocity.y, velocity.z * kDamping}; }

    std::optional<Vec3> prevMousePos_;
    Vec3 mouseStartPos_{};
    Vec3 cameraOffset_{};
    Vec3 velocity_{};
    eAIState state_ = eAIState::Waiting;
    bool initialised_ = false;
    bool hudPress_ = false;  // the press in progress began on the HUD
    int64_t pressStartFrame_ = -1;
    float pauseInputTimer_ = 0;
    bool landscape_ = false;
    Weak<Animator> animator_;
    Weak<CharacterController> controller_;
    Weak<NavMeshAgent> agent_;
};

}  // namespace ts
