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
#include "game/core/ObjectTemplate.h"
#include "game/core/ObjectsPool.h"
#include "game/crowd/ColliderPart.h"

namespace ts {

class GameObject;
class MountainGenerator;
class PlayerController;
class SwipeController;
class CameraController;

class GameManager : public Behaviour {
public:
    static constexpr int kMaxBods = 100;
    static constexpr int kMountainCount = 16;
    static constexpr int kAchievementCount = 15;
    static constexpr int kInjuryKinds = 6;
    static constexpr const char* kAllLockedButFirst = "1000000000000000";

    // ---- Instance state ----
    double Coins() const { return _Coins; }
    void SetCoins(double v) { _Coins = v; }
    int Gems() const { return _Gems; }
    void SetGems(int v) { _Gems = v; }
    int Level() const { return _Level; }
    void SetLevel(int v) { _Level = v; }
    int StartBods() const { return _StartBods; }
    void SetStartBods(int v) { _StartBods = v; }
    int Income() const { return _Income; }
    void SetIncome(int v) { _Income = v; }
    int CurrentSkin() const { return _CurrentSkin; }
    void SetCurrentSkin(int v) { _CurrentSkin = v; }
    int CurrentSkinColour1() const { return _CurrentSkinColour1; }
    void SetCurrentSkinColour1(int v) { _CurrentSkinColour1 = v; }
    bool AudioOn() const { return _AudioOn; }
    // Also sets the listener volume, so switching sound off mutes everything at once.
    void SetAudioOn(bool on);
    bool BloodOn() const { return _BloodOn; }
    void SetBloodOn(bool on) { _BloodOn = on; }
    // Local date and time as 100 ns ticks since 0001-01-01 00:00.
    int64_t LastLoadTime = 0;
    double RewardedCoins = 0;
    int ReviewTryCount = 0;

    // Round counters of the drop in progress, in their counting order.
    int Cuts = 0, Bruises = 0, TornLigaments = 0, BrokenBones = 0, Concussions = 0, BrainDamage = 0;
    int Head = 0, Neck = 0, Back = 0, Ribs = 0, LeftHip = 0, LeftLeg = 0, LeftFoot = 0, LeftShoulder = 0,
        LeftArm = 0, LeftHand = 0, RightHip = 0, RightLeg = 0, RightFoot = 0, RightShoulder = 0, RightArm = 0,
        RightHand = 0;
    int FallHeight = 0, Damage = 0;
    int& RoundBone(eBone b);

    // ---- Class-wide state ----
    static inline int CurrentMountain = 0;
    static inline std::string UnlockedMountains = kAllLockedButFirst;
    static inline int Multiplier = 0;
    static inline int Multiplier2 = 0;
    static inline float ExplosionDelay = 0;
    static inline float SpriteDelay = 0;
    static inline int LevelCuts = 2, LevelBruises = 2, LevelTornLigaments = 2, LevelBrokenBones = 2,
                      LevelConcussions = 2, LevelBrainDamage = 2;
    static inline double EarntCuts = 0, EarntBruises = 0, EarntTornLigaments = 0, EarntBrokenBones = 0,
                         EarntConcussions = 0, EarntBrainDamage = 0;
    static inline double PlayedSeconds = 0;
    static inline double SessionSeconds = 0;
    static inline double TotalCoins = 0;
    static inline double TotalSpentCoins = 0;
    static inline int TotalCuts = 0, TotalBruises = 0, TotalTornLigaments = 0, TotalBrokenBones = 0,
                      TotalConcussions = 0, TotalBrainDamage = 0;
    static inline int TotalHead = 0, TotalNeck = 0, TotalBack = 0, TotalRibs = 0, TotalLeftHip = 0,
                      TotalLeftLeg = 0, TotalLeftFoot = 0, TotalLeftShoulder = 0, TotalLeftArm = 0,
                      TotalLeftHand = 0, TotalRightHip = 0, TotalRightLeg = 0, TotalRightFoot = 0,
                      TotalRightShoulder = 0, TotalRightArm = 0, TotalRightHand = 0;
    static inline int TotalFallHeight = 0, TotalDamage = 0;
    static inline int TotalJumps = 0, TotalJumpers = 0, TotalBonuses = 0;
    static inline int BoosterShots = 0;
    static inline double TotalHealth = 100;
    static inline std::array<int, kInjuryKinds> RewardLevels{1, 1, 1, 1, 1, 1};
    static inline std::array<int, kInjuryKinds> EnhacementLevels{1, 1, 1, 1, 1, 1};
    static inline std::array<int, kAchievementCount> Achievements{1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    static inline std::array<int, kMaxBods> CharColours{};
    static inline std::array<std::string, kMaxBods> CharNames{};
    static inline int PurchaseLevel = 0;
    static int& TotalBone(eBone b);
    // Where crew names come from (the content's name tables); set once at start-up.
    static inline std::string (*RandomName)() = nullptr;
    // Back to the values the program starts with (tests and a fresh game).
    static void ResetClassState();

    // ---- Flow state ----
    bool IsGameOver() const { return _IsGameOver; }
    bool IsWaiting() const { return _IsWaiting; }
    bool WorldBuilt() const { return _WorldBuilt; }
    int DropCountTotal() const { return _DropCountTotal; }
    float CameraFOV() const { return _CameraFOV; }
    Vec3 TownPos{0, 0, 0};
    int PrevWidth = 0, PrevHeight = 0;

    // Scene objects set by the content.
    GameObject* StartPlatform = nullptr;
    GameObject* DropView = nullptr;
    GameObject* UpgradesView = nullptr;
    GameObject* TownView = nullptr;
    GameObject* OfficeView = nullptr;
    GameObject* ShopView = nullptr;
    GameObject* InsuranceView = nullptr;
    GameObject* BarbersView = nullptr;
    GameObject* HospitalView = nullptr;
    std::vector<GameObject*> Pickups;
    GameObject* WorldParent = nullptr;
    GameObject* SparksParent = nullptr;
    // The collaborators of the flow; any of them may be absent in a small scene, and is then skipped.
    ts::PlayerController* PlayerController = nullptr;
    ts::MountainGenerator* MountainGenerator = nullptr;
    ts::SwipeController* SwipeController = nullptr;
    ts::CameraController* CameraController = nullptr;

    // ---- Injury bookings (count >= 1) ----
    void AddCuts(ColliderPart part, int count);
    void AddBruises(ColliderPart part, int count);
    void AddTornLigaments(ColliderPart part, int count);
    void AddBrokenBones(ColliderPart part, int count);
    void AddConcussions(int count);
    void AddBrainDamage(int count);
    void AddDamage(int count) { Damage += count; }
    void AddFallHeight(int count) { FallHeight += count; }

    void AddCoins(double coins, bool save);
    void AddGems(int gems);
    void SetupChars();
    void PrintStats() const;
    void ResetRoundCounters();

    // ---- Blood splashes ----
    // A free splash of any look, or a new one from sparkTemplate, under SparksParent.
    GameObject* AllocSpark(const ObjectTemplate& sparkTemplate);
    void FreeSpark(GameObject& member);
    const ObjectsPool& SparkPool() const { return _Sparks; }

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
    static void ShowAd(std::function<void(bool)> callback);
    static void ShowRewardedAd(std::function<void(bool)> callback);
    // Health lost by one drop on the current mountain, before a booster shot halves it.
    static float DropHealthCost(int mountain);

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

    ObjectsPool _Sparks;

    double _Coins = 0;
    int _Gems = 0;
    int _Level = 1;
    int _StartBods = 2;
    int _Income = 1;
    int _CurrentSkin = 0;
    int _CurrentSkinColour1 = 0;
    bool _AudioOn = true;
    bool _BloodOn = true;

    bool _IsGameOver = true;
    bool _IsWaiting = false;
    bool _WorldBuilt = false;
    int _DropCountTotal = 0;
    float _CameraFOV = 61;
};

}  // namespace ts
