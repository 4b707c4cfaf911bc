/*
 * Plays a recorded drop in the live scene and then gives the game back as it was. Begin checks the
 * recording, sets the live state aside and rebuilds the start; Update waits for a physics step,
 * calls Launch, then watches for divergence and for the end of the drop. state_ goes from Idle
 * through Starting and Playing to Finished, or to Stopped on a failure. End must follow to restore
 * the live state, and lent_ records that part of it is still owed.
 */
#include "game/crowd/DropReplay.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/behaviours/OrbitCameraController.h"
#include "game/core/CurrentGame.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/PlayerCrowdMemberController.h"

namespace ts {

bool DropReplay::Begin(const DropRecording& recording) {
    GameManager* game = CurrentGame();
    PlayerController* crowd = Crowd.Get();
    // A replay still in place is ended first; otherwise its borrowed progress would be set aside
    // below as the player's own.
    if (state_ != State::Idle) End();
    recording_ = recording;
    outcome_ = {};
    std::string why = recording_.Incompatibility();
    if (why.empty() && (!game || !crowd)) why = "There is no drop to replay here.";
    if (!why.empty()) {
        Log::Warn("Replay: {}", why);
        // Refused before anything was borrowed: lent_ is false here, so a later End skips the part
        // that restores the generator, camera focus and step remainder.
        state_ = State::Stopped;
        message_ = why;
        Notify();
        return false;
    }
    // The live values have to be read before the replay overwrites them, here and later in Launch.
    liveProgress_ = GameManager::Progress();
    liveSkin_ = game->CurrentSkin();
    liveRandom_ = Random::GetState();
    liveStepRemainder_ = scene().stepRemainder();
    CameraController* cam = FollowCamera.Get();
    liveFocus_ = cam ? cam->FocusIndex : 0;
    lent_ = true;
    // The drop is played on the progress of its launch (crew, upgrades, mountain); the player's own
    // stays aside and comes back untouched.
    game->SetReplaying(true);
    GameManager::Progress() = recording_.progress;
    game->SetCurrentSkin(recording_.skin);
    game->RebuildDropStart();
    // Passes the address of this object's own copy, so the caller need not keep its recording
    // alive after Begin.
    crowd->PlayBack(&recording_);
    // The new crew joins the physics world, and the old one leaves it, with the next step.
    launchAfterStep_ = PhysicsWorld::Of(scene()).stepCount() + 1;
    state_ = State::Starting;
    message_.clear();
    Time::timeScale = 1;
    Notify();
    return true;
}

bool DropReplay::Restart() {
    // Copied because Begin assigns to recording_, and its argument must not be that same object.
    DropRecording again = recording_;
    return Begin(again);
}

void DropReplay::Launch() {
    GameManager* game = CurrentGame();
    PlayerController* crowd = Crowd.Get();
    if (!game || !crowd) return Stop("The drop to replay is gone.");
    std::vector<PlayerCrowdMemberController*> members;
    if (GameObject* parent = crowd->CrowdParent.Get())
        for (Transform* t : parent->transform().children())
            if (auto* m = t->gameObject().Get<PlayerCrowdMemberController>()) members.push_back(m);
    // The timers below are paired with members by position, so unequal counts would read past the
    // end or leave members unset.
    if (members.size() != recording_.members.size())
        return Stop("The crew on the platform is not the crew that jumped; the replay cannot be shown.");
    for (size_t i = 0; i < members.size(); ++i) {
        members[i]->FaceChangeTimer = recording_.members[i].face;
        members[i]->AnimChangeTimer = recording_.members[i].anim;
    }
    if (CameraController* cam = FollowCamera.Get()) cam->FocusIndex = recording_.cameraFocus;
    // Set only now, so random draws made during the rebuild and the wait cannot shift the sequence
    // the drop starts from.
    Random::SetState(recording_.random);
    game->MoveStartPlatform();
    game->StartDrop(recording_.launchVelocity);
    state_ = State::Playing;
    // Has to follow the change to Playing, since ApplyTimeScale does nothing in other states. A
    // speed or pause chosen earlier takes effect here.
    ApplyTimeScale();
    Notify();
}

void DropReplay::Update() {
    if (state_ == State::Starting) {
        // If Begin saw step count 100, the launch waits for 101. Counting steps rather than frames
        // matters because a frame may pass without a physics step.
        if (PhysicsWorld::Of(scene()).stepCount() >= launchAfterStep_) Launch();
        return;
    }
    if (state_ != State::Playing) return;
    PlayerController* crowd = Crowd.Get();
    GameManager* game = CurrentGame();
    if (!crowd || !game) return Stop("The drop to replay is gone.");
    // A negative value means no divergence; otherwise it is the step count quoted in the message.
    if (crowd->DivergedAt() >= 0)
        return Stop("The replay no longer matches the drop (at " + std::to_string(crowd->DivergedAt()) +
                    " steps) and was stopped rather than show something that did not happen.");
    if (!game->IsGameOver()) return;
    outcome_ = DropOutcome::Of(*game, crowd->DropSteps());
    // Compares every counter, the number of steps and the payout exactly, with no tolerance.
    if (!(outcome_ == recording_.outcome)) {
        Log::Warn("Replay: ended with other counters than the drop ({} steps against {})", outcome_.steps,
                  recording_.outcome.steps);
        return Stop("The replay ended differently from the drop; it cannot be trusted and was stopped.");
    }
    state_ = State::Finished;
    Notify();
}

void DropReplay::Stop(std::string why) {
    Log::Warn("Replay: {}", why);
    if (GameManager* game = CurrentGame()) game->EndReplayedDrop();
    // Stopped keeps the borrowed progress in place with time standing still; only End brings the
    // live state back.
    state_ = State::Stopped;
    message_ = std::move(why);
    Time::timeScale = 0;
    Notify();
}

void DropReplay::End() {
    if (state_ == State::Idle) return;
    GameManager* game = CurrentGame();
    if (game && game->Replaying()) {
        game->EndReplayedDrop();
        // Time played during the replay counts; nothing else of it does.
        ts::Progress& p = GameManager::Progress();
        // The replay began on the recorded totals, so the difference is the time spent in it.
        // Recorded 1000 and now 1030 gives 30, and a live total of 5000 becomes 5030.
        double played = p.PlayedSeconds - recording_.progress.PlayedSeconds;
        double session = p.SessionSeconds - recording_.progress.SessionSeconds;
        // A copy is needed because p refers to the progress itself, which the next line
        // overwrites, and KeepSettings still wants the settings from the replay.
        ts::Progress during = p;
        p = liveProgress_;
        if (played > 0) p.PlayedSeconds += played;
        if (session > 0) p.SessionSeconds += session;
        game->SetCurrentSkin(liveSkin_);
        // Must come before KeepSettings, whose save would be held back while the game still counts
        // as replaying.
        game->SetReplaying(false);
        KeepSettings(during);
    }
    // Kept apart from the block above so that these loans are returned even when there is no game
    // object any more.
    if (lent_) {
        if (PlayerController* crowd = Crowd.Get()) crowd->PlayBack(nullptr);
        if (CameraController* cam = FollowCamera.Get()) cam->FocusIndex = liveFocus_;
        // The game goes on as if the replay had not been: the same draws and the same phase of its steps.
        Random::SetState(liveRandom_);
        scene().SetStepRemainder(liveStepRemainder_);
        lent_ = false;
    }
    // Gives the view back to the follow camera. Its own notification goes out before state_
    // becomes Idle, so listeners still see the old state at that point.
    SetOrbit(false);
    state_ = State::Idle;
    paused_ = false;
    // Set directly, as ApplyTimeScale has no effect outside Playing; this also undoes the
    // standstill left by Stop or a pause.
    Time::timeScale = 1;
    Notify();
}

void DropReplay::KeepSettings(const ts::Progress& during) {
    ts::Progress& p = GameManager::Progress();
    bool changed = p.AudioOn != during.AudioOn || p.BloodOn != during.BloodOn || p.TapToMove != during.TapToMove ||
                   p.UiScale != during.UiScale || p.HighContrast != during.HighContrast;
    // Without a difference from the restored progress nothing is written and no save is made.
    if (!changed) return;
    p.AudioOn = during.AudioOn;
    p.BloodOn = during.BloodOn;
    p.TapToMove = during.TapToMove;
    p.UiScale = during.UiScale;
    p.HighContrast = during.HighContrast;
    // Their saves were held back while the replay ran.
    if (GameManager* game = CurrentGame()) game->SaveGame();
}

void DropReplay::SetSpeed(float speed) {
    // Normal speed is the upper limit. End does not reset the value, so it carries over to the
    // next replay.
    speed_ = std::clamp(speed, kSpeeds[0], 1.f);
    ApplyTimeScale();
    Notify();
}

void DropReplay::SetPaused(bool paused) {
    paused_ = paused;
    ApplyTimeScale();
    Notify();
}

void DropReplay::ApplyTimeScale() const {
    // In other states speed and pause are only remembered, so changing them cannot set time going
    // again after Stop.
    if (state_ == State::Playing) Time::timeScale = paused_ ? 0.f : speed_;
}

Camera* DropReplay::FollowLens() const {
    CameraController* cam = FollowCamera.Get();
    return cam ? cam->gameObject().Get<Camera>() : nullptr;
}

Camera* DropReplay::OrbitLens() const {
    OrbitCameraController* orbit = OrbitCamera.Get();
    return orbit ? orbit->gameObject().Get<Camera>() : nullptr;
}

void DropReplay::SetOrbit(bool orbit) {
    OrbitCameraController* controller = OrbitCamera.Get();
    Camera* follow = FollowLens();
    Camera* free = OrbitLens();
    // Orbiting needs its controller and both lenses. If one is missing the request counts as a
    // return to the follow camera, which also ends an orbit already running.
    if (orbit && (!controller || !follow || !free)) orbit = false;
    if (orbit && !orbit_) {
        // The orbit starts where the follow camera stands, round the member it follows.
        CameraController* cam = FollowCamera.Get();
        GameObject* target = cam ? cam->Target.Get() : nullptr;
        PlayerController* crowd = Crowd.Get();
        // The pivot falls back from the followed member to the crowd's average position, and
        // without a crowd to the origin.
        Vec3 pivot = target ? target->transform().position() : (crowd ? crowd->AveragePos() : Vec3{});
        controller->Target.Reset(target);
        free->fieldOfView = follow->fieldOfView;
        controller->StartFrom(follow->transform().position(), pivot);
        controller->gameObject().SetActive(true);
        follow->SetEnabled(false);
    } else if (!orbit && orbit_) {
        // Each side is checked by itself, because either camera may be gone by the time the orbit
        // ends.
        if (follow) follow->SetEnabled(true);
        if (controller) controller->gameObject().SetActive(false);
    }
    orbit_ = orbit;
    Notify();
}

int DropReplay::Step() const {
    PlayerController* crowd = Crowd.Get();
    // Reports 0 before the launch; Finished and Stopped still give the crowd's step count.
    return crowd && state_ != State::Idle && state_ != State::Starting ? crowd->DropSteps() : 0;
}

void DropReplay::Notify() const {
    if (Changed) Changed();
}

}  // namespace ts
