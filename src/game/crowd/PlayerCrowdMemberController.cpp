#include "game/crowd/PlayerCrowdMemberController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "game/crowd/CameraController.h"
#include "game/core/CurrentGame.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/TrackAxis.h"
#include "game/mountain/MountainGenerator.h"

namespace ts {

void PlayerCrowdMemberController::Awake() { Setup(); }

PlayerController* PlayerCrowdMemberController::Parent() const { return parent_.Get(); }
void PlayerCrowdMemberController::SetParent(PlayerController* p) { parent_.Reset(p); }

Animator* PlayerCrowdMemberController::AnimationController() {
    if (!animationController_) animationController_ = gameObject().Get<Animator>();
    return animationController_;
}

SkinnedMeshRenderer* PlayerCrowdMemberController::BodyRenderer() {
    if (!bodyRenderer_ && transform().childCount() > 0)
        bodyRenderer_ = transform().GetChild(0)->gameObject().Get<SkinnedMeshRenderer>();
    return bodyRenderer_;
}

void PlayerCrowdMemberController::Setup() {
    FaceChangeTimer = Random::Range(2.f, 6.f);
    AnimChangeTimer = Random::Range(2.f, 6.f);
    if (!SetupAlready) {
        SetupAlready = true;
        physicsBody_ = gameObject().Get<Rigidbody>();
        if (SkinnedMeshRenderer* body = BodyRenderer(); body && body->sharedMesh) {
            // Each member paints its own copy, so one member's colour or blood never shows on another.
            Mesh = std::make_shared<ts::Mesh>(*body->sharedMesh);
            body->sharedMesh = Mesh;
        } else {
            Log::Warn("Crowd member {}: no body mesh to paint", gameObject().name());
            Mesh = std::make_shared<ts::Mesh>();
        }
        Colours.assign(Mesh->vertices.size(), Colour);
        CollectParts();
    }
    ResetColours();
    if (GameObject* tag = NameTag.Get()) tag->transform().SetLocalScale({-0.05f, 0.05f, 0.05f});
}

void PlayerCrowdMemberController::CollectParts() {
    parts_.clear();
    rest_.clear();
    std::vector<Rigidbody*> bodies;
    gameObject().GetAllInChildren<Rigidbody>(bodies, true);
    for (Rigidbody* b : bodies) {
        parts_.push_back(b);
        if (&b->gameObject() != &gameObject())
            rest_.push_back({&b->transform(), b->transform().localPosition(), b->transform().localRotation()});
    }
}

const std::vector<Rigidbody*>& PlayerCrowdMemberController::Parts() { return parts_; }

void PlayerCrowdMemberController::RestoreRestPose() {
    for (const RestPose& r : rest_) {
        r.bone->SetLocalPosition(r.position);
        r.bone->SetLocalRotation(r.rotation);
    }
}

void PlayerCrowdMemberController::Restart() {
    removeTime_ = 0;
    Setup();
    // A reused member stands up again: its parts go back to the template's pose before joints re-form.
    RestoreRestPose();
    for (Rigidbody* b : parts_) {
        b->SetUseGravity(true);
        b->SetKinematic(true);
    }
    if (Animator* a = AnimationController()) a->SetEnabled(true);
    FaceChangeTimer = Random::Range(2.f, 6.f);
    AnimChangeTimer = Random::Range(2.f, 6.f);
}

void PlayerCrowdMemberController::SetNameTag(const std::string& name) {
    if (GameObject* tag = NameTag.Get())
        if (auto* label = tag->Get<TextLabel3D>()) label->text = name;
}

const std::string& PlayerCrowdMemberController::NameTagText() const {
    static const std::string none;
    GameObject* tag = NameTag.Get();
    auto* label = tag ? tag->Get<TextLabel3D>() : nullptr;
    return label ? label->text : none;
}

void PlayerCrowdMemberController::SetColour(int32_t rgb) { Colour = Color::FromRgb(static_cast<uint32_t>(rgb)); }

void PlayerCrowdMemberController::SetColour(Color color) {
    Colour = color;
    if (!SetupAlready) Setup();
    ResetColours();
}

Color PlayerCrowdMemberController::PaintedColour(size_t i) const {
    if (BodyColours.size() != Colours.size() || i >= BodyColours.size()) return Colour;
    Color b = BodyColours[i];
    bool clothes = i < ClothesVertices.size() && ClothesVertices[i];
    return clothes ? Color{b.r * Colour.r, b.g * Colour.g, b.b * Colour.b, 1.f} : b;
}

void PlayerCrowdMemberController::ResetColours() {
    for (size_t i = 0; i < Colours.size(); ++i) Colours[i] = PaintedColour(i);
    ApplyColours();
}

void PlayerCrowdMemberController::ApplyColours() {
    if (!Mesh) return;
    Mesh->colors = Colours;
    Mesh->MarkChanged();
}

void PlayerCrowdMemberController::ApplyColours(size_t first, size_t count) {
    if (!Mesh) return;
    // A hit darkens a short stretch of a mesh of thousands of vertices, several times a step in a crowd.
    if (Mesh->colors.size() != Colours.size()) return ApplyColours();
    std::copy_n(Colours.begin() + static_cast<std::ptrdiff_t>(first), count,
                Mesh->colors.begin() + static_cast<std::ptrdiff_t>(first));
    Mesh->MarkChanged();
}

float PlayerCrowdMemberController::Speed() const {
    return physicsBody_ ? physicsBody_->velocity().Length() : 0.f;
}

bool PlayerCrowdMemberController::HasStopped() const {
    // A sleeping body is at rest by definition, whatever speed it last had.
    if (physicsBody_ && !physicsBody_->isKinematic() && physicsBody_->IsSleeping()) return true;
    return Speed() < kStoppedSpeed;
}

void PlayerCrowdMemberController::StartDrop(Vec3 velocity) {
    Vec3 launch{(velocity.x + Random::Range(-2.f, 2.f)) * 2.f, velocity.y * 2.f, velocity.z * 2.f};
    // Joint limits count from the standing pose, so the doll leaves an idle gesture before it goes limp.
    RestoreRestPose();
    // The whole doll leaves the platform together, so every part gets the same change of velocity.
    for (Rigidbody* b : parts_) b->SetKinematic(false);
    // The doll leaves from its standing pose as if it had just been made there, whatever it did while it
    // waited: its parts carry the speed of its idle gesture, and their shapes and joints the rounding of
    // the poses they were built in. So the same throw always plays out the same way.
    for (Rigidbody* b : parts_) {
        b->RebuildInPlace();
        b->SetVelocity({});
        b->SetAngularVelocity({});
    }
    for (Rigidbody* b : parts_) b->AddForce(launch, ForceMode::VelocityChange);
    if (Animator* a = AnimationController()) a->SetEnabled(false);
}

void PlayerCrowdMemberController::PlayRandomAnim() {
    int which = Random::Range(0, 4);
    if (Animator* a = AnimationController()) a->SetTrigger(kAnimTriggers[which]);
}

void PlayerCrowdMemberController::AddBlood(int count, bool shown) {
    int v = static_cast<int>(Colours.size());
    if (count <= 0) return;
    if (count > v - 2) {
        // A stretch longer than the mesh allows darkens the whole mesh but its last two vertices.
        if (v < 2) return;
        count = v - 2;
    }
    int s = Random::Range(0, v - count - 1);
    if (!shown) return;
    for (int i = 0; i < count; ++i) {
        Color c = Colours[static_cast<size_t>(s + i + 1)];
        auto half = [](float f) {
            int b = static_cast<int>(f * 255.f + 0.5f);
            return static_cast<float>((b * 128) / 255) / 255.f;
        };
        Colours[static_cast<size_t>(s + i)] = {half(c.r), half(c.g), half(c.b), 1.f};
    }
    ApplyColours(static_cast<size_t>(s), static_cast<size_t>(count));
}

void PlayerCrowdMemberController::ChangeFace() {
    if (Materials.empty()) return;
    GameObject* face = FaceMesh.Get();
    auto* r = face ? face->Get<MeshRenderer>() : nullptr;
    if (r) r->material = Materials[static_cast<size_t>(Random::Range(0, static_cast<int>(Materials.size())))];
}

bool PlayerCrowdMemberController::DropRunning() const {
    GameManager* game = CurrentGame();
    return game && !game->IsGameOver();
}

void PlayerCrowdMemberController::FixedUpdate() {
    float dt = Time::fixedDeltaTime;
    FaceChangeTimer -= dt;
    if (FaceChangeTimer <= 0) {
        FaceChangeTimer = Random::Range(0.5f, 2.f);
        ChangeFace();
    }
    AnimChangeTimer -= dt;
    if (AnimChangeTimer <= 0) {
        AnimChangeTimer = Random::Range(3.f, 5.f);
        PlayRandomAnim();
    }
    if (!DropRunning()) return;
    PlayerController* crowd = Parent();
    if (MountainGenerator* mountain = crowd ? crowd->Mountain.Get() : nullptr) EscapeCheck(mountain->track());
    if (removeTime_ > 0) {
        removeTime_ -= dt;
        if (removeTime_ <= 0) Release();
    }
}

bool PlayerCrowdMemberController::EscapeCheck(const Track& track) {
    TrackSegment segment;
    Vec3 p = transform().position();
    float d = TrackAxis::Distance(track, p, segment, axisPiece_);
    if (d <= kEscapeRadii * segment.Radius) return false;
    // Walking along the axis can stop at a piece that is only near; look everywhere before moving anyone.
    d = TrackAxis::Distance(track, p, segment, axisPiece_, true);
    if (d <= kEscapeRadii * segment.Radius) return false;
    ++PlayerController::Escapes;
    TeleportTo(segment.WorldPosition());
    PlayerController* crowd = Parent();
    if (CameraController* cam = crowd ? crowd->Camera.Get() : nullptr) cam->SwitchCamera();
    return true;
}

void PlayerCrowdMemberController::TeleportTo(Vec3 p) {
    // Moving the root carries every part along the hierarchy; the physics layer teleports each body.
    transform().SetPosition(p);
    for (Rigidbody* b : parts_) {
        b->SetVelocity({});
        b->SetAngularVelocity({});
    }
}

void PlayerCrowdMemberController::Release() {
    removeTime_ = -1;
    ++PlayerController::Removed;
    if (PlayerController* crowd = Parent()) {
        crowd->Free(*this, true);
        crowd->SetCountUpdate(true);
    }
}

}  // namespace ts
