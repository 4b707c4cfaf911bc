#pragma once
// The guided first tour of the town: one goal at a time, each completed by walking into a building or
// stepping on a plate, saved at every step.
#include <array>
#include <functional>
#include <string>

#include "game/core/eUpgradePlate.h"

namespace ts {

enum class eTutorialStage : int32_t {
    Intro1 = 0, GotoPlay, PlayAGame, ViewMountains, GotoOffice, ViewOffice, GotoUpgrades, ViewUpgrades,
    GotoHospital, ViewHospital, GotoCustomize, ViewCustomize, Max
};

class TutorialManager {
public:
    static constexpr int kMaxStage = static_cast<int>(eTutorialStage::Max);
    static inline int Stage = 1;
    static const std::array<std::string, 12> TutorialText;

    // What the tour shows; the HUD and the town wire these up. Absent ones are skipped.
    struct Presenter {
        std::function<void(const std::string&)> SetOverlayDialogText;
        std::function<void()> HideOverlayDialog;  // a stage that ends takes its hint with it
        std::function<void(eEntrance)> PointFollowArrowAt;  // the walker's arrow to a door
        std::function<void()> ClearFollowArrow;
        std::function<void(eEntrance, bool)> ShowEntranceArrow;
        std::function<void(eUpgradePlate, bool)> ShowPlateArrow;
    };
    static inline Presenter View;

    static void Load();
    static void Save();
    static void ShowStage(bool show);
    // Points the follow arrow at the stage's goal door afresh: the way there changes as the avatar goes
    // in and out of buildings.
    static void PointFollowArrow();
    static void CompleteStage(eUpgradePlate plate);
    static void CompleteStage(eEntrance place);
    static void CompleteCurrentStage();

    // The goal of a stage: a building, a plate, or neither.
    static bool GoalEntrance(int stage, eEntrance& out);
    static bool GoalPlate(int stage, eUpgradePlate& out);
};

}  // namespace ts
