#pragma once
// The player's progress and the class-wide values of the session, in one record. The member initialisers are
// the values the program starts with; what a new player gets, and which of these values the save keeps under
// which key, is the save table's business (SaveTable).
#include <array>
#include <cstdint>
#include <string>

#include "game/core/BoneCounters.h"

namespace ts {

struct Progress {
    static constexpr int kMaxBods = 100;
    static constexpr int kMountainCount = 16;
    static constexpr int kAchievementCount = 15;
    static constexpr int kInjuryKinds = 6;
    static constexpr const char* kAllLockedButFirst = "1000000000000000";

    // Behind the game's properties.
    double Coins = 0;
    int Level = 1;
    int StartBods = 2;
    int Income = 1;
    bool AudioOn = true;
    bool BloodOn = true;
    bool TapToMove = false;  // a tap walks to that spot instead of working the joystick
    static constexpr int kMinUiScale = 80, kMaxUiScale = 150;  // per cent
    int UiScale = 100;
    bool HighContrast = false;
    // Local date and time as 100 ns ticks since 0001-01-01 00:00.
    int64_t LastLoadTime = 0;
    int ReviewTryCount = 0;

    int CurrentMountain = 0;
    std::string UnlockedMountains = kAllLockedButFirst;
    int Multiplier = 0;
    int Multiplier2 = 0;
    float ExplosionDelay = 0;
    float SpriteDelay = 0;
    int LevelCuts = 2, LevelBruises = 2, LevelTornLigaments = 2, LevelBrokenBones = 2, LevelConcussions = 2,
        LevelBrainDamage = 2;
    double EarntCuts = 0, EarntBruises = 0, EarntTornLigaments = 0, EarntBrokenBones = 0, EarntConcussions = 0,
           EarntBrainDamage = 0;
    double PlayedSeconds = 0;
    double SessionSeconds = 0;
    double TotalCoins = 0;
    double TotalSpentCoins = 0;
    int TotalCuts = 0, TotalBruises = 0, TotalTornLigaments = 0, TotalBrokenBones = 0, TotalConcussions = 0,
        TotalBrainDamage = 0;
    int TotalHead = 0, TotalNeck = 0, TotalBack = 0, TotalRibs = 0, TotalLeftHip = 0, TotalLeftLeg = 0,
        TotalLeftFoot = 0, TotalLeftShoulder = 0, TotalLeftArm = 0, TotalLeftHand = 0, TotalRightHip = 0,
        TotalRightLeg = 0, TotalRightFoot = 0, TotalRightShoulder = 0, TotalRightArm = 0, TotalRightHand = 0;
    int TotalFallHeight = 0, TotalDamage = 0;
    int TotalJumps = 0, TotalJumpers = 0, TotalBonuses = 0;
    int BoosterShots = 0;
    double TotalHealth = 100;
    std::array<int, kInjuryKinds> RewardLevels{1, 1, 1, 1, 1, 1};
    std::array<int, kInjuryKinds> EnhacementLevels{1, 1, 1, 1, 1, 1};
    std::array<int, kAchievementCount> Achievements{1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<int, kMaxBods> CharColours{};
    std::array<std::string, kMaxBods> CharNames{};
    int PurchaseLevel = 0;

    // The lifetime broken bones of one bone, in the order of eBone.
    int& TotalBone(eBone b);
};

}  // namespace ts
