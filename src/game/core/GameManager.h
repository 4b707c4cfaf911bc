#pragma once
// The game's centre: the player's progress, the injury bookings of the drop in progress, the purchases,
// the round flow between town and mountain, and the save. The class-wide part is one copy for the program.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/BoneCounters.h"
#include "game/core/ColliderPart.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/ObjectsPool.h"
#include "game/core/Progress.h"
#include "game/core/Saturating.h"

namespace ts {

class GameObject;
class MountainGenerator;
class PlayerController;
class SwipeController;
class CameraController;
class UpgradesPlayerController;
class UpgradePlateController;
class EntranceController;
enum class eUpgradePlate : int32_t;
enum class eEntrance : int32_t;

class GameManager : public Behaviour {
public:
    static constexpr int kMaxBods = ts::Progress::kMaxBods;
    static constexpr int kMountainCount = ts::Progress::kMountainCount;
    static constexpr int kAchievementCount = ts::Progress::kAchievementCount;
    static constexpr int kInjuryKinds = ts::Progress::kInjuryKinds;
    static constexpr const char* kAllLockedButFirst = ts::Progress::kAllLockedButFirst;

    // The player's progress and the session's class-wide values: one record for the program.
    static ts::Progress& Progress() { return progress_; }
    // Back to the values the program starts with (tests and a fresh game).
    static void ResetClassState() { progress_ = {}; }

    // ---- Instance state ----
    double Coins() const { return progress_.Coins; }
    void SetCoins(double v) { progress_.Coins = v; }
    int Gems() const { return gems_; }
    void SetGems(int v) { gems_ = v; }
    int Level() const { return progress_.Level; }
    void SetLevel(int v) { progress_.Level = v; }
    int StartBods() const { return progress_.StartBods; }
    void SetStartBods(int v) { progress_.StartBods = v; }
    int Income() const { return progress_.Income; }
    void SetIncome(int v) { progress_.Income = v; }
    int CurrentSkin() const { return currentSkin_; }
    void SetCurrentSkin(int v) { currentSkin_ = v; }
    int CurrentSkinColour1() const { return currentSkinColour1_; }
    void SetCurrentSkinColour1(int v) { currentSkinColour1_ = v; }
    bool AudioOn() const { return progress_.AudioOn; }
    // Also sets the listener volume, so switching sound off mutes everything at once.
    void SetAudioOn(bool on);
    bool BloodOn() const { return progress_.BloodOn; }
    void SetBloodOn(bool on) { progress_.BloodOn = on; }
    // The HUD's size in per cent and its high-contrast look; the HUD applies them every frame.
    int UiScale() const { return progress_.UiScale; }
    void SetUiScale(int percent);
    bool HighContrast() const { return progress_.HighContrast; }
    void SetHighContrast(bool on) { progress_.HighContrast = on; }
    bool TapToMove() const { return progress_.TapToMove; }
    // Also the walker's switch (Archon::TapToMove).
    void SetTapToMove(bool on);
    double RewardedCoins = 0;

    // Round counters of the drop in progress, in their counting order.
    int Cuts = 0, Bruises = 0, TornLigaments = 0, BrokenBones = 0, Concussions = 0, BrainDamage = 0;
    int Head = 0, Neck = 0, Back = 0, Ribs = 0, LeftHip = 0, LeftLeg = 0, LeftFoot = 0, LeftShoulder = 0,
        LeftArm = 0, LeftHand = 0, RightHip = 0, RightLeg = 0, RightFoot = 0, RightShoulder = 0, RightArm = 0,
        RightHand = 0;
    int FallHeight = 0, Damage = 0;
    int& RoundBone(eBone b);

    // Where crew names come from (the content's name tables); set once at start-up.
    static inline std::string (*RandomName)() = nullptr;

    // ---- Flow state ----
    bool IsGameOver() const { return isGameOver_; }
    bool IsWaiting() const { return isWaiting_; }
    bool WorldBuilt() const { return worldBuilt_; }
    int DropCountTotal() const { return dropCountTotal_; }
    float CameraFOV() const { return cameraFOV_; }
    Vec3 TownPos{0, 0, 0};
    int PrevWidth = 0, PrevHeight = 0;

    // Scene objects set by the content.
    GameObject* StartPlatform = nullptr;
    GameObject* DropView = nullptr;
    GameObject* UpgradesView = nullptr;
    GameObject* TownView = nullptr;
    // The building interiors, index = the eEntrance value of their doorway; any may be unset.
    static constexpr int kInteriors = 5;
    // Where the walker appears in the town and in every interior.
    static constexpr Vec3 kSpawnPoint{0, 0, 1};
    std::array<GameObject*, kInteriors> InteriorViews{};
    // Every plate and doorway, index = its eUpgradePlate or eEntrance value; any may be unset.
    std::vector<UpgradePlateController*> FloorPlates;
    std::vector<EntranceController*> Entrances;
    std::vector<GameObject*> Pickups;
    GameObject* WorldParent = nullptr;
    GameObject* SparksParent = nullptr;
    // The collaborators of the flow; any of them may be absent in a small scene, and is then skipped.
    ts::PlayerController* PlayerController = nullptr;
    ts::MountainGenerator* MountainGenerator = nullptr;
    ts::SwipeController* SwipeController = nullptr;
    ts::CameraController* CameraController = nullptr;
    ts::UpgradesPlayerController* UpgradesPlayerController = nullptr;

    // ---- Injury bookings (count >= 1) ----
    void AddCuts(ColliderPart part, int count);
    void AddBruises(ColliderPart part, int count);
    void AddTornLigaments(ColliderPart part, int count);
    void AddBrokenBones(ColliderPart part, int count);
    void AddConcussions(int count);
    void AddBrainDamage(int count);
    void AddDamage(int count) { SaturatingAdd(Damage, count); }
    void AddFallHeight(int count) { SaturatingAdd(FallHeight, count); }

    void AddCoins(double coins, bool save);
    void AddGems(int gems);
    void SetupChars();
    void PrintStats() const;
    void ResetRoundCounters();

    // ---- Blood splashes ----
    // A free splash of any look, or a new one from sparkTemplate, under SparksParent.
    GameObject* AllocSpark(const ObjectTemplate& sparkTemplate);
    void FreeSpark(GameObject& member);
    const ObjectsPool& SparkPool() const { return sparks_; }

    // ---- Purchases and offline earnings ----
    bool IncreaseStartBods(bool no_cost);
    bool CanAffordMountain(int which) const;
    bool BuyMountain(int which, bool no_cost);
    bool CanAffordOffline(int which) const;
    bool BuyOffline(bool no_cost);
    float CalculateOfflineTime() const;
    double CalculateOfflineCoins(bool doubled) const;
    void ShowOfflineRewards();
    void AwardOfflineCoins(bool doubled);
    bool IsMountainUnlocked(int which) const;

    // ---- Round flow ----
    void StartGame();
    void GotoMountainJump();
    void BuildLevel();
    void RecreateWorld();
    void ResetStartPlatform();
    void MoveStartPlatform();
    void StartDrop(Vec3 velocity);
    void GameOver(bool success);
    void UpdateHealth();
    void LostAPlayer();
    void NextRound();
    void GotoUpgrades();
    void GotoTown();
    void GotoInterior(int entrance);
    void ShowTutorialArrow(eUpgradePlate plate, bool show);
    void ShowTutorialArrow(eEntrance place, bool show);
    static void ShowAd(std::function<void(bool)> callback);
    static void ShowRewardedAd(std::function<void(bool)> callback);
    // Health lost by one drop on the current mountain, before a booster shot halves it.
    static float DropHealthCost(int mountain);

    // ---- Replay of the last drop ----
    // While a replay runs the drop's end pays nothing, nothing is saved, no achievement or drop event
    // goes out.
    bool Replaying() const { return replaying_; }
    void SetReplaying(bool on) { replaying_ = on; }
    // The crew back on the platform of the mountain still built, the landing field and power-ups as
    // new, the round's counters at zero: the moment before the last launch, without leaving the drop.
    void RebuildDropStart();
    // Ends a replayed drop where it stands, paying nothing.
    void EndReplayedDrop();

    // ---- Save data ----
    void SaveGame();
    void SaveMinGame();
    void SaveAchievements();
    void LoadGame();

protected:
    void Start() override;
    void Update() override;

private:
    void FrameFieldOfView();
    float PlatformRadius() const;
    void AddLifetimeTotals();
    // The progression event of the drop, with the player's level as its data.
    void SendProgression(const char* name) const;
    void ResetPickups();

    static inline ts::Progress progress_;
    ObjectsPool sparks_;

    int gems_ = 0;
    int currentSkin_ = 0;
    int currentSkinColour1_ = 0;

    bool isGameOver_ = true;
    bool isWaiting_ = false;
    bool worldBuilt_ = false;
    bool replaying_ = false;
    int dropCountTotal_ = 0;
    float cameraFOV_ = 61;
};

}  // namespace ts
