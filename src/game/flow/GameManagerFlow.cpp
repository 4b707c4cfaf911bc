// The round flow: town, waiting on the platform, the drop, the end of the drop with the crew's health,
// and back to town.
#include <algorithm>

#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "game/core/CurrentGame.h"
#include "game/core/GameManager.h"
#include "game/core/Serialise.h"
#include "game/core/AudioManager.h"
#include "game/core/Saturating.h"
#include "game/flow/Archon.h"
#include "game/crowd/PoolsManager.h"
#include "game/core/TutorialManager.h"
#include "game/ui/StatusController.h"
#include "game/ui/AchievementsController.h"
#include "game/ui/UIController.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/SwipeController.h"
#include "game/mountain/BonusBlockGenerator.h"
#include "game/mountain/MountainGenerator.h"
#include "game/town/EntranceController.h"
#include "game/town/UpgradePlateController.h"
#include "game/town/UpgradesPlayerController.h"
#include "kivo/Kivo.h"

namespace ts {

namespace {
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

void InitPools() {
    if (PoolsManager* pools = PoolsManager::Instance()) pools->Init();
}
}  // namespace

void GameManager::Start() {
    if (UIController* hud = CurrentHud()) hud->UpdateAll();
}

void GameManager::Update() {
    FrameFieldOfView();
    progress_.PlayedSeconds += Time::deltaTime;
    progress_.SessionSeconds += Time::deltaTime;
    // Both delays count down only while positive and come to rest at or just below zero: 0.01 s
    // left and a 0.016 s frame give -0.006.
    if (progress_.ExplosionDelay > 0) progress_.ExplosionDelay -= Time::deltaTime;
    if (progress_.SpriteDelay > 0) progress_.SpriteDelay -= Time::deltaTime;
}

void GameManager::FrameFieldOfView() {
    int w = Platform::screenWidth(), h = Platform::screenHeight();
    // The view is set again only when the screen size has changed. 1920 by 1080 gives 61, 1080 by
    // 1920 gives 71, and a square screen counts as portrait.
    if (w == PrevWidth && h == PrevHeight) return;
    cameraFOV_ = w > h ? 61.f : 71.f;
    if (Camera* cam = Camera::main()) cam->fieldOfView = cameraFOV_;
    PrevWidth = w;
    PrevHeight = h;
}

// Brings the player from town to the platform. The drop itself begins later in StartDrop, which
// clears isWaiting_. BuildLevel does nothing here when NextRound has already built the world.
void GameManager::StartGame() {
    TutorialManager::CompleteStage(eUpgradePlate::StartGame);
    GotoMountainJump();
    BuildLevel();
    isWaiting_ = true;
    if (UIController* hud = CurrentHud()) hud->ShowTapToLaunch(true);
    if (SwipeController) SwipeController->Restart();
    ResetPickups();
    if (CameraController) CameraController->Setup();
    if (UIController* hud = CurrentHud()) hud->ShowInstructions(true);
}

void GameManager::ResetPickups() {
    for (GameObject* p : Pickups) {
        if (!p) continue;
        p->SetActive(true);
        p->transform().SetPosition({0, 0, 0});
    }
}

// Puts the existing world back to the state before a drop without generating it again: the blocks
// keep their places and only lose their used look. isGameOver_ is set although nothing has ended,
// because GameOver then has no effect until StartDrop clears the flag.
void GameManager::RebuildDropStart() {
    sparks_.FreeAll();
    if (MountainGenerator)
        if (auto* blocks = MountainGenerator->gameObject().Get<BonusBlockGenerator>()) blocks->ResetField();
    ResetPickups();
    if (PlayerController) PlayerController->Init();
    ResetRoundCounters();
    progress_.Multiplier = 0;
    progress_.Multiplier2 = 0;
    ResetStartPlatform();
    isGameOver_ = true;
    isWaiting_ = true;
    if (CameraController) CameraController->Setup();
}

// A replay ends without touching lifetime totals, health or the save; it sets the flags and
// records the fall height. A second call returns early, so the first height stays.
void GameManager::EndReplayedDrop() {
    if (isGameOver_) return;
    isGameOver_ = true;
    isWaiting_ = false;
    if (PlayerController) FallHeight = PlayerController->CalculateFallHeight();
    if (UIController* hud = CurrentHud()) hud->SetSpectator("");
}

void GameManager::GotoMountainJump() {
    InitPools();
    Show(UpgradesView, false);
    Show(DropView, true);
    // The test comes before the increment, so the first jump counted from zero starts without an
    // ad.
    if (dropCountTotal_ > 0) ShowAd(nullptr);
    dropCountTotal_ += 1;
}

// Generates the mountain once, until GameOver or RecreateWorld clears worldBuilt_. NextRound
// builds ahead, and the StartGame that follows finds the world ready. The round counters are
// cleared here, so the results of the last drop must be read before this runs, as GameOver does.
void GameManager::BuildLevel() {
    if (worldBuilt_) return;
    if (MountainGenerator) MountainGenerator->Generate(progress_.CurrentMountain);
    if (PlayerController) PlayerController->Init();
    worldBuilt_ = true;
    ResetRoundCounters();
    progress_.Multiplier2 = 0;
    ResetStartPlatform();
}

void GameManager::RecreateWorld() {
    worldBuilt_ = false;
    BuildLevel();
}

// With a radius of 30 the platform stands at z 29.5, half a unit inside that radius;
// MoveStartPlatform puts it at 40, at the same height.
void GameManager::ResetStartPlatform() {
    if (StartPlatform) StartPlatform->transform().SetPosition({0, 27.65f, PlatformRadius() - 0.5f});
}

void GameManager::MoveStartPlatform() {
    if (StartPlatform) StartPlatform->transform().SetPosition({0, 27.65f, PlatformRadius() + 10.f});
}

void GameManager::StartDrop(Vec3 velocity) {
    progress_.Multiplier = 0;
    isWaiting_ = false;
    UIController* hud = CurrentHud();
    if (hud) {
        hud->ShowTapToLaunch(false);
        hud->ShowInputGizmo(false);
    }
    isGameOver_ = false;
    if (PlayerController) PlayerController->StartDrop(velocity);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayAudio(eAudio::Push, 1.f, 1.f, false);
        audio->PlayAudio(eAudio::Weeee, 1.f, 1.f, false);
    }
    // A replay has its own controls; the player's hand is off the drop.
    if (hud && !replaying_) {
        hud->ShowDropControls(true);
        hud->ShowInstructions(false);
        hud->ShowInstructions2(true);
    }
    SendProgression("start");
}

// Adds the round's counters to the lifetime ones. It runs after FallHeight is set and before
// UpdateHealth, so TotalJumpers counts the crew that jumped, including a member lost through this
// drop.
void GameManager::AddLifetimeTotals() {
    // Lifetime counts stop at the largest value instead of wrapping round to a negative one.
    SaturatingAdd(progress_.TotalJumps, 1);
    SaturatingAdd(progress_.TotalJumpers, progress_.StartBods);
    SaturatingAdd(progress_.TotalCuts, Cuts);
    SaturatingAdd(progress_.TotalBruises, Bruises);
    SaturatingAdd(progress_.TotalTornLigaments, TornLigaments);
    SaturatingAdd(progress_.TotalBrokenBones, BrokenBones);
    SaturatingAdd(progress_.TotalConcussions, Concussions);
    SaturatingAdd(progress_.TotalBrainDamage, BrainDamage);
    for (int b = 0; b < kBoneCount; ++b) SaturatingAdd(progress_.TotalBone(static_cast<eBone>(b)), RoundBone(static_cast<eBone>(b)));
    SaturatingAdd(progress_.TotalFallHeight, FallHeight);
    SaturatingAdd(progress_.TotalDamage, Damage);
}

void GameManager::GameOver(bool success) {
    (void)success;
    // The replay test comes before the save batch, so a replay opens no transaction.
    if (replaying_) return EndReplayedDrop();
    // A second call for the same drop would book the totals and the health cost twice.
    if (isGameOver_) return;
    isGameOver_ = true;
    // The lost member's save, the payout and the health reset reach the file as one transaction: a crash in
    // between must not keep one without the others.
    PrefsBatch roundEnd(Serialise::Store());
    worldBuilt_ = false;
    if (StatusController* feed = CurrentFeed()) feed->Cleanup();
    if (PlayerController) FallHeight = PlayerController->CalculateFallHeight();
    AddLifetimeTotals();
    UpdateHealth();
    UIController* hud = CurrentHud();
    if (hud) hud->SetSpectator("");
    PrintStats();
    if (hud) hud->ShowRoundOver(true);
    AchievementsController::UpdateAchievements();
    SendProgression("complete");
}

// The cost is 10 on mountain 0, 15 on mountain 10, and 20 from mountain 20 onwards.
float GameManager::DropHealthCost(int mountain) { return std::min(10.f + 0.5f * mountain, 20.f); }

// A booster shot is used up by one drop and halves its cost: on mountain 4 the cost of 12 becomes
// 6. Health at or below zero costs a member and starts again at 100; the shortfall is not carried
// over, so 5 minus 12 ends at 100, not 93.
void GameManager::UpdateHealth() {
    float d = DropHealthCost(progress_.CurrentMountain);
    if (progress_.BoosterShots > 0) {
        progress_.BoosterShots -= 1;
        d *= 0.5f;
    }
    progress_.TotalHealth -= d;
    if (progress_.TotalHealth <= 0) {
        LostAPlayer();
        progress_.TotalHealth = 100;
    }
}

void GameManager::LostAPlayer() {
    // The crew stops shrinking at one, so there is somebody left to drop.
    progress_.StartBods = std::max(progress_.StartBods - 1, 1);
    SaveGame();
    const char* title = "Lost Team Member";
    const char* details = "You lost a team member, heal them at the hospital in future";
    if (UIController* hud = CurrentHud())
        hud->ShowGeneralNotification(title, details);
    else
        Log::Info("{}: {}", title, details);
}

void GameManager::NextRound() {
    SaveGame();
    BuildLevel();
    GotoUpgrades();
}

void GameManager::GotoUpgrades() {
    InitPools();
    if (UpgradesPlayerController) UpgradesPlayerController->SetPosition(kSpawnPoint);
    Show(UpgradesView, true);
    Show(DropView, false);
    // Nothing of the drop stays over the town: its prompts, and the switch button that follows its crew.
    if (UIController* hud = CurrentHud()) {
        hud->ShowDropControls(false);
        hud->ShowTapToLaunch(false);
        hud->ShowInstructions(false);
        hud->ShowInstructions2(false);
    }
    TutorialManager::ShowStage(true);
}

void GameManager::GotoTown() {
    if (UIController* hud = CurrentHud()) hud->ShowDropControls(false);
    InitPools();
    for (GameObject* v : InteriorViews) Show(v, false);
    Show(TownView, true);
}

// Enters a building, or leaves one when entrance is Exit. On entry TownPos records where to stand
// on coming back out; Exit shows the town and puts the player there. The number must lie from 0 to
// Exit, otherwise a warning is logged and the views stay as they are.
void GameManager::GotoInterior(int entrance) {
    if (entrance < 0 || entrance > static_cast<int>(eEntrance::Exit)) {
        Log::Warn("GotoInterior: no entrance {}", entrance);
        return;
    }
    Show(TownView, false);
    if (entrance < kInteriors) Show(InteriorViews[static_cast<size_t>(entrance)], true);
    if (entrance == static_cast<int>(eEntrance::Exit)) {
        GotoTown();
        if (UpgradesPlayerController) UpgradesPlayerController->SetPosition(TownPos);
        TutorialManager::PointFollowArrow();
        return;
    }
    if (UpgradesPlayerController) {
        // The position is read before the move to the spawn point below; after that the place at
        // the doorway would be lost.
        Vec3 at = UpgradesPlayerController->transform().position();
        EntranceController* door = static_cast<size_t>(entrance) < Entrances.size() ? Entrances[entrance] : nullptr;
        // Back out of the doorway far enough not to walk straight in again.
        TownPos = door ? door->PlaceInFront(at, ts::UpgradesPlayerController::kRadius) : at - Vec3{0, 0, 1};
        UpgradesPlayerController->SetPosition(kSpawnPoint);
    }
    TutorialManager::CompleteStage(static_cast<eEntrance>(entrance));
    TutorialManager::PointFollowArrow();
}

void GameManager::ShowTutorialArrow(eUpgradePlate plate, bool show) {
    // A negative plate value wraps to a huge index, so the one bound check rejects it too.
    size_t i = static_cast<size_t>(plate);
    if (i >= FloorPlates.size() || !FloorPlates[i]) {
        Log::Warn("ShowTutorialArrow: no floor plate {}", static_cast<int>(plate));
        return;
    }
    FloorPlates[i]->ShowArrow(show);
}

void GameManager::ShowTutorialArrow(eEntrance place, bool show) {
    size_t i = static_cast<size_t>(place);
    if (i >= Entrances.size() || !Entrances[i]) {
        Log::Warn("ShowTutorialArrow: no doorway {}", static_cast<int>(place));
        return;
    }
    Entrances[i]->ShowArrow(show);
}

void GameManager::ShowAd(std::function<void(bool)> callback) {
    (void)callback;  // an interstitial has no outcome to report
    if (Kivo* kivo = Kivo::Instance()) kivo->ShowInterstitial("");
}

// The callback is copied into the lambda because the answer may come after this call has returned.
// With no Kivo instance it is not called at all.
void GameManager::ShowRewardedAd(std::function<void(bool)> callback) {
    Kivo* kivo = Kivo::Instance();
    if (!kivo) return;
    kivo->ShowRewardedAd("", [callback](bool success) {
        if (callback) callback(success);
    });
}

void GameManager::SendProgression(const char* name) const {
    if (replaying_) return;
    if (Kivo* kivo = Kivo::Instance()) kivo->SendProgressionEvent(name, "level" + std::to_string(progress_.Level));
}

// The ts:: prefix is needed: inside the class the plain name means the member MountainGenerator,
// not the type.
float GameManager::PlatformRadius() const { return ts::MountainGenerator::Current().MaxRadius; }

}  // namespace ts
