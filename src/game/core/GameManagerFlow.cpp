// The round flow: town, waiting on the platform, the drop, the end of the drop with the crew's health,
// and back to town.
#include <algorithm>

#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialManager.h"
#include "game/mountain/MountainGenerator.h"

namespace ts {

namespace {
// A null view is skipped, so scenes without one of the views still run the whole flow.
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void GameManager::Start() { Log::Debug("game manager started"); }

// The two delays are lowered only while positive, so a finished one may rest slightly below zero;
// test them with <= 0, not == 0.
void GameManager::Update() {
    FrameFieldOfView();
    PlayedSeconds += Time::deltaTime;
    SessionSeconds += Time::deltaTime;
    if (ExplosionDelay > 0) ExplosionDelay -= Time::deltaTime;
    if (SpriteDelay > 0) SpriteDelay -= Time::deltaTime;
}

// Works only when the window size has changed since the last call. A window wider than tall gets
// 61, while a square or taller one gets 71.
void GameManager::FrameFieldOfView() {
    int w = Platform::screenWidth(), h = Platform::screenHeight();
    if (w == PrevWidth && h == PrevHeight) return;
    _CameraFOV = w > h ? 61.f : 71.f;
    PrevWidth = w;
    PrevHeight = h;
}

void GameManager::StartGame() {
    TutorialManager::CompleteStage(eUpgradePlate::StartGame);
    GotoMountainJump();
    BuildLevel();
    _IsWaiting = true;
    for (GameObject* p : Pickups) {
        if (!p) continue;
        p->SetActive(true);
        p->transform().SetPosition({0, 0, 0});
    }
}

void GameManager::GotoMountainJump() {
    Show(UpgradesView, false);
    Show(DropView, true);
    // The count is tested before it is raised, so the first jump comes without an advert.
    if (_DropCountTotal > 0) ShowAd(nullptr);
    _DropCountTotal += 1;
}

// The flag makes repeated calls harmless: after NextRound has built the level, the call from
// StartGame returns at once and leaves the counters alone. GameOver and RecreateWorld clear the
// flag.
void GameManager::BuildLevel() {
    if (_WorldBuilt) return;
    if (MountainGenerator) MountainGenerator->Generate(CurrentMountain);
    _WorldBuilt = true;
    ResetRoundCounters();
    Multiplier2 = 0;
    ResetStartPlatform();
}

void GameManager::RecreateWorld() {
    _WorldBuilt = false;
    BuildLevel();
}

void GameManager::ResetStartPlatform() {
    if (StartPlatform) StartPlatform->transform().SetPosition({0, 27.65f, PlatformRadius() - 0.5f});
}

// Same height as in ResetStartPlatform, but 10 units beyond the mountain's radius instead of half
// a unit inside it.
void GameManager::MoveStartPlatform() {
    if (StartPlatform) StartPlatform->transform().SetPosition({0, 27.65f, PlatformRadius() + 10.f});
}

void GameManager::StartDrop(Vec3 velocity) {
    (void)velocity;
    Multiplier = 0;
    _IsWaiting = false;
    // This arms GameOver, which ignores calls while the flag is set.
    _IsGameOver = false;
}

// Must run before ResetRoundCounters wipes the round's numbers.
void GameManager::AddLifetimeTotals() {
    TotalJumps += 1;
    TotalJumpers += _StartBods;
    TotalCuts += Cuts;
    TotalBruises += Bruises;
    TotalTornLigaments += TornLigaments;
    TotalBrokenBones += BrokenBones;
    TotalConcussions += Concussions;
    TotalBrainDamage += BrainDamage;
    for (int b = 0; b < kBoneCount; ++b) TotalBone(static_cast<eBone>(b)) += RoundBone(static_cast<eBone>(b));
    TotalFallHeight += FallHeight;
    TotalDamage += Damage;
}

// The guard lets one drop be booked only once. Totals come before UpdateHealth because that may
// take a crew member, who still counts as a jumper of this drop, and may save the game.
void GameManager::GameOver(bool success) {
    (void)success;
    if (_IsGameOver) return;
    _IsGameOver = true;
    _WorldBuilt = false;
    AddLifetimeTotals();
    UpdateHealth();
    PrintStats();
}

// Mountain 0 costs 10 and mountain 4 costs 12; the cap of 20 is reached at index 20.
float GameManager::DropHealthCost(int mountain) { return std::min(10.f + 0.5f * mountain, 20.f); }

// A booster shot is used up by each drop and halves its cost, so mountain 4 takes 6 instead of 12.
// Health at or below zero costs a crew member and starts again at 100, without carrying the
// shortfall over.
void GameManager::UpdateHealth() {
    float d = DropHealthCost(CurrentMountain);
    if (BoosterShots > 0) {
        BoosterShots -= 1;
        d *= 0.5f;
    }
    TotalHealth -= d;
    if (TotalHealth <= 0) {
        LostAPlayer();
        TotalHealth = 100;
    }
}

void GameManager::LostAPlayer() {
    _StartBods = std::max(_StartBods - 1, 1);
    SaveGame();
    Log::Info("Lost Team Member: You lost a team member, heal them at the hospital in future");
}

// The level is built here, before the upgrades are shown, so a mountain chosen afterwards appears
// only through RecreateWorld.
void GameManager::NextRound() {
    SaveGame();
    BuildLevel();
    GotoUpgrades();
}

void GameManager::GotoUpgrades() {
    Show(UpgradesView, true);
    Show(DropView, false);
    TutorialManager::ShowStage(true);
}

void GameManager::GotoTown() {
    for (GameObject* v : {OfficeView, ShopView, InsuranceView, BarbersView, HospitalView}) Show(v, false);
    Show(TownView, true);
}

void GameManager::GotoInterior(int entrance) {
    Show(TownView, false);
    // The order is the doorway numbering and must match the entrance values, or a door opens the
    // wrong interior.
    GameObject* views[] = {OfficeView, ShopView, InsuranceView, BarbersView, HospitalView};
    if (entrance >= 0 && entrance < 5) Show(views[entrance], true);
    // Returns before CompleteStage, so leaving a building completes no tutorial stage.
    if (entrance == static_cast<int>(eEntrance::Exit)) {
        GotoTown();
        return;
    }
    if (entrance < 0 || entrance > 5) {
        Log::Warn("GotoInterior: no entrance {}", entrance);
        return;
    }
    TutorialManager::CompleteStage(static_cast<eEntrance>(entrance));
}

// The callback is never called here, so nothing may wait for it.
void GameManager::ShowAd(std::function<void(bool)> callback) { (void)callback; }

void GameManager::ShowRewardedAd(std::function<void(bool)> callback) {
    // Without an advert service the advert cannot be watched: report it as not completed.
    if (callback) callback(false);
}

float GameManager::PlatformRadius() const { return ts::MountainGenerator::MaxRadius; }

}  // namespace ts
