/*
 * Runs the application's life cycle around the game: it loads the save at Start, saves on pause
 * and quit, and passes round commands on to the game manager. Each Update also feeds a frame-time
 * measurement that moves the quality level up or down. The manager and UI components are looked up
 * on first use and held weakly.
 */
#include "game/flow/Archon.h"

#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/ui/StatusController.h"
#include "game/ui/UIController.h"

namespace ts {

void Archon::Awake() {
    Platform::SetTargetFrameRate(60);
    Platform::SetScreenNeverSleeps(true);
    if (!instance_) instance_.Reset(this);
}

void Archon::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void Archon::OnApplicationPause(bool paused) {
    // Resuming gets a null pointer here, so only going into pause saves.
    if (auto* gm = paused ? GameManager() : nullptr) gm->SaveGame();
}

void Archon::OnApplicationQuit() {
    if (auto* gm = GameManager()) gm->SaveGame();
}

void Archon::Start() {
    if (auto* gm = GameManager()) gm->LoadGame();
}

void Archon::Update() {
    if (InputBlockTimer >= 0) InputBlockTimer -= Time::deltaTime;
    AdaptQuality(Time::time);
}

// TimeCounter is the state: 0 starts a measurement, positive values count frames, negative ones
// wait. At a target of 60, sixty frames are timed, ideally one second. Over 2 seconds, below 30
// frames per second, lowers the level; under 1.5, above 40, raises it. The gap between keeps the
// level from flipping back and forth. Levels stepped this way stay within 0 to 2.
void Archon::AdaptQuality(double t) {
    int rate = Platform::targetFrameRate();
    if (TimeCounter == 0) {
        StartTime = static_cast<float>(t);
        TimeCounter = 1;
        return;
    }
    if (TimeCounter != rate) {
        TimeCounter += 1;
        return;
    }
    float elapsed = static_cast<float>(t) - StartTime;
    if (elapsed > 2.0f && TargetQualityLevel >= 1)
        TargetQualityLevel -= 1;
    else if (elapsed < 1.5f && TargetQualityLevel <= 1)
        TargetQualityLevel += 1;
    if (TargetQualityLevel == QualityLevel) {
        TimeCounter = 0;
        return;
    }
    Platform::SetQualityLevel(TargetQualityLevel);
    QualityLevel = TargetQualityLevel;
    Platform::SetTargetFrameRate(QualityLevel == 0 ? 30 : 60);
    // Wait about four seconds before measuring again.
    TimeCounter = -4 * Platform::targetFrameRate();
}

// A failed lookup is not remembered, so the next call tries again. The ts:: is needed because the
// method hides the type of the same name.
ts::GameManager* Archon::GameManager() {
    if (!gameManager_) gameManager_.Reset(gameObject().Get<ts::GameManager>());
    return gameManager_.Get();
}

namespace {
template <typename T>
T* OnUiObject(Scene& scene) {
    GameObject* ui = scene.FindIncludingInactive("UI");
    return ui ? ui->Get<T>() : nullptr;
}
}  // namespace

ts::UIController* Archon::UIController() {
    if (!uIController_) uIController_.Reset(OnUiObject<ts::UIController>(scene()));
    return uIController_.Get();
}

ts::StatusController* Archon::StatusController() {
    if (!statusController_) statusController_.Reset(OnUiObject<ts::StatusController>(scene()));
    return statusController_.Get();
}

// The text goes in as an argument, not as the format, so braces in it are printed as they are.
void Archon::Log(const std::string& s) { ts::Log::Info("{}", s); }

void Archon::StartGame() {
    if (auto* gm = GameManager()) gm->StartGame();
}

void Archon::NextRound() {
    if (auto* gm = GameManager()) gm->NextRound();
}

}  // namespace ts
