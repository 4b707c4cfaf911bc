#include "game/town/UpgradesPlayerController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/town/FollowArrowController.h"
#include "game/town/PickupController.h"
#include "game/town/UpgradePlateController.h"

namespace ts {

namespace {
float PlanarSqr(Vec3 v) { return v.x * v.x + v.z * v.z; }
}  // namespace

CharacterController* UpgradesPlayerController::Controller() {
    if (!controller_) controller_.Reset(gameObject().Get<CharacterController>());
    return controller_.Get();
}

NavMeshAgent* UpgradesPlayerController::Agent() {
    if (!agent_) agent_.Reset(gameObject().Get<NavMeshAgent>());
    return agent_.Get();
}

void UpgradesPlayerController::Awake() { landscape_ = Platform::screenWidth() > Platform::screenHeight(); }

void UpgradesPlayerController::Start() {
    if (GameObject* model = PlayerModel.Get()) animator_.Reset(model->GetInChildren<Animator>(true));
    ResetPlayer();
}

Vec3 UpgradesPlayerController::GetVelocity() const {
    CharacterController* cc = controller_.Get();
    return cc ? cc->velocity() : Vec3{};
}

void UpgradesPlayerController::SetRun(bool run) {
    // Before the first frame the model's animator is not known yet.
    if (Animator* a = animator_.Get()) a->SetBool("Run", run);
}

void UpgradesPlayerController::SetPosition(Vec3 position) {
    CharacterController* cc = Controller();
    if (!cc) return;
    cc->SetEnabled(false);
    transform().SetPosition(position);
    cc->SetEnabled(true);
    pauseInputTimer_ = kInputPause;
    UpdateCamera(true);
    cc->SimpleMove({});
    if (NavMeshAgent* agent = Agent()) agent->ResetPath();
    SetRun(false);
}

void UpgradesPlayerController::ResetPlayer() {
    SetRun(false);
    if (GameObject* smoke = SmokeEffect.Get()) smoke->SetActive(true);
    UpdateCameraOffset();
    UpdateCamera(true);
    initialised_ = true;
    pauseInputTimer_ = kInputPause;
}

void UpgradesPlayerController::SetArrowTarget(Vec3 target) {
    if (FollowArrowController* arrow = Arrow.Get()) arrow->SetTarget(target);
}

void UpgradesPlayerController::UpdateCameraOffset() {
    float h = Platform::screenHeight() > Platform::screenWidth() ? 12.f : 9.f;
    cameraOffset_ = {0, h, -h / 2};
    UpdateCamera(true);
}

void UpgradesPlayerController::UpdateCamera(bool immediate) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform& t = cam->transform();
    Vec3 target = transform().position() + cameraOffset_;
    t.SetPosition(immediate ? target : t.position() + (target - t.position()) * 0.5f);
}

void UpgradesPlayerController::CheckRun() { SetRun(PlanarSqr(GetVelocity()) >= kMotionDeadZone); }

void UpgradesPlayerController::WatchOrientation() {
    int w = Platform::screenWidth(), h = Platform::screenHeight();
    if ((landscape_ && w < h) || (!landscape_ && w > h)) {
        landscape_ = w > h;
        UpdateCameraOffset();
    }
}

void UpgradesPlayerController::Update() {
    // Every frame, since a tap can begin and end between two physics steps: a press that begins on the
    // HUD is the HUD's until it ends, and every new press centres the joystick afresh.
    if (!Input::PointerDown()) return;
    Vec2 p = Input::PointerPosition();
    hudPress_ = IsOverHud && IsOverHud(p);
    // A press the physics steps of this frame have not seen yet: whatever they remember is of an earlier one.
    if (pressStartFrame_ != Time::frameCount) prevMousePos_.reset();
    // A quick tap (a touchpad's) may be down and up again before the next physics step: its goal is set now.
    if (!hudPress_ && initialised_ && pauseInputTimer_ <= 0 && TapToMove && TapToMove()) {
        NavMeshAgent* agent = Agent();
        if (MoveToTargetHitPosition({p.x, p.y, 0}) && agent) {
            Vec3 from = transform().position(), to = agent->destination();
            Log::Info("Tap to walk: from ({:.1f}, {:.1f}) to ({:.1f}, {:.1f})", from.x, from.z, to.x, to.z);
        }
    }
}

void UpgradesPlayerController::FixedUpdate() {
    if (!initialised_) return;
    if (pauseInputTimer_ > 0) {
        pauseInputTimer_ -= Time::fixedDeltaTime;
        return;
    }
    CharacterController* cc = Controller();
    Vec3 v = PlayerControl(cc ? cc->velocity() : Vec3{});
    NavMeshAgent* agent = Agent();
    if (agent && agent->hasPath()) v = agent->desiredVelocity();
    if (PlanarSqr(v) >= kMotionDeadZone)
        transform().SetLocalRotation(Quat::AngleAxis(std::atan2(v.x, v.z) * kRad2Deg, Vec3::Up()));
    else
        v = {};
    if (Camera::main()) UpdateCamera(false);
    if (cc) cc->SimpleMove(v);
    CheckRun();
    WatchOrientation();
}

void UpgradesPlayerController::OnDisable() {
    // The town can go while a finger still works the joystick (a plate that starts a game): its picture
    // must not stay over the next screen, nor the press be taken up again on the way back.
    if (ShowInputGizmo) ShowInputGizmo(false);
    prevMousePos_.reset();
}

Vec3 UpgradesPlayerController::PlayerControl(Vec3 velocity) {
    bool held = Input::PointerHeld();
    Vec2 p2 = Input::PointerPosition();
    Vec3 p{p2.x, p2.y, 0};
    // A press that began on a HUD button is the button's, from its first step to its release.
    if (held && !prevMousePos_ && IsOverHud && IsOverHud(p2)) hudPress_ = true;
    if (!held) hudPress_ = false;
    Vec2 stick = Input::padStick();
    if (!held && (stick.x != 0 || stick.y != 0)) {
        // A pad's stick walks as a drag from the joystick's centre would, and takes over from a tapped goal.
        if (NavMeshAgent* agent = Agent()) agent->ResetPath();
        velocity.x = kRunSpeed * stick.x * kDamping;
        velocity.z = kRunSpeed * stick.y * kDamping;
        return Coast(velocity);
    }
    if (!held || hudPress_) {
        if (ShowInputGizmo) ShowInputGizmo(false);
        prevMousePos_.reset();
        return Coast(velocity);
    }
    if (TapToMove && TapToMove()) {
        // A held finger keeps choosing its goal, so dragging it steers the walk.
        MoveToTargetHitPosition(p);
        prevMousePos_ = p;
        return Coast(velocity);
    }
    if (!prevMousePos_) {
        mouseStartPos_ = p;
        pressStartFrame_ = Time::frameCount;
        if (ShowInputGizmo) ShowInputGizmo(true);
        if (UpdateInputGizmo) UpdateInputGizmo(mouseStartPos_, mouseStartPos_);
    } else {
        Vec3 d = p - mouseStartPos_;
        float len = d.Length();
        float f = std::min(len / kFullDeflection, 1.f);
        Vec3 u = len > 0.00001f ? d / len : Vec3{};
        float s = kRunSpeed * f;
        velocity.x = s * u.x * kDamping;
        velocity.z = s * u.y * kDamping;
        if (UpdateInputGizmo) UpdateInputGizmo(mouseStartPos_, p);
    }
    prevMousePos_ = p;
    return Coast(velocity);
}

bool UpgradesPlayerController::MoveToTargetHitPosition(Vec3 screenPosition) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    Ray ray = cam->ScreenPointToRay({screenPosition.x, screenPosition.y});
    RaycastHit hit;
    if (!Physics::Raycast(scene(), ray.origin, ray.direction, kTapRayLength, hit, kTapRayMask)) {
        Log::Info("UpgradesPlayerController: the tap hit no walkable ground");
        return false;
    }
    NavMeshSurface* surface = NavMeshSurface::ActiveAt(scene(), hit.point, kNavSampleRadius);
    Vec3 onMesh;
    if (!surface || !surface->navMesh().SamplePosition(hit.point, kNavSampleRadius, onMesh)) return false;
    NavMeshAgent* agent = Agent();
    return agent && agent->SetDestination(onMesh);
}

void UpgradesPlayerController::OnTriggerEnter(Collider& other) {
    GameObject& g = other.gameObject();
    if (g.CompareTag("upgrade")) {
        if (auto* plate = g.Get<UpgradePlateController>()) plate->Activate();
    } else if (g.CompareTag("bonus")) {
        if (auto* pickup = g.Get<PickupController>()) pickup->Collect(*this);
    }
}

void UpgradesPlayerController::OnTriggerExit(Collider& other) {
    GameObject& g = other.gameObject();
    if (!g.CompareTag("upgrade")) return;
    if (auto* plate = g.Get<UpgradePlateController>()) plate->Deactivate();
}

}  // namespace ts
