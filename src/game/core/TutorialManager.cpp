/*
 * Runs the guided tour as a single stage number that moves forward when the player reaches the
 * current goal. A goal is either a building entrance or a floor plate; GoalEntrance and GoalPlate
 * translate the stage into one, and the CompleteStage overloads compare it with what the player
 * just reached. ShowStage draws or hides the text and arrows through callbacks in View, each
 * tested first so that an unset one is skipped. It works from the current Stage, so a stage must
 * be hidden before the number changes.
 */
#include "game/core/TutorialManager.h"

#include "engine/core/Log.h"
#include "game/core/Serialise.h"

namespace ts {

// The index is the stage number, so the sentences must stay in stage order; inserting one would
// also shift what an already saved stage shows.
const std::array<std::string, 12> TutorialManager::TutorialText = {
    "Welcome to Tumble Stack Mogul where you earn cash for injuries",
    "Go to the Play building to make your first jump",
    "Step on the Play floor plate to start a game",
    "Stand on the mountains floor plate to view other mountains that you can play",
    "Go back to town then visit the office to hire new people, view stats, leaderboards and achievements",
    "Step on the Office floor plate to hire new team members",
    "Go back to town then visit the Upgrades shop to buy upgrades and earn more cash for injuries",
    "Step on the Upgrades floor plate to get new upgrades or the Enhancements floor plate to get new enhancements",
    "Go back to town then visit the Hospital to heal your team and buy protection",
    "Step on the Hospital floor plate to heal your people and buy injury protection",
    "Go back to town then visit the Customize booth to customize your team",
    "Step on the Customize floor plate to change the colors and names of your team members",
};

// Returns false and leaves out unwritten when the stage has no entrance goal, so callers read it
// only after true. Entrance names need not resemble the stage's: GotoCustomize leads to Barbers.
bool TutorialManager::GoalEntrance(int stage, eEntrance& out) {
    switch (static_cast<eTutorialStage>(stage)) {
        case eTutorialStage::GotoPlay: out = eEntrance::Insurance; return true;
        case eTutorialStage::GotoOffice: out = eEntrance::Office; return true;
        case eTutorialStage::GotoUpgrades: out = eEntrance::Shop; return true;
        case eTutorialStage::GotoHospital: out = eEntrance::Hospital; return true;
        case eTutorialStage::GotoCustomize: out = eEntrance::Barbers; return true;
        default: return false;
    }
}

bool TutorialManager::GoalPlate(int stage, eUpgradePlate& out) {
    switch (static_cast<eTutorialStage>(stage)) {
        case eTutorialStage::PlayAGame: out = eUpgradePlate::StartGame; return true;
        case eTutorialStage::ViewMountains: out = eUpgradePlate::ShowMountains; return true;
        case eTutorialStage::ViewOffice: out = eUpgradePlate::HirePeople; return true;
        case eTutorialStage::ViewUpgrades: out = eUpgradePlate::Upgrades; return true;
        case eTutorialStage::ViewHospital: out = eUpgradePlate::Hospital; return true;
        case eTutorialStage::ViewCustomize: out = eUpgradePlate::ShowSkins; return true;
        default: return false;
    }
}

void TutorialManager::Load() {
    // A save without the key starts at stage 1, though 0 is accepted when stored.
    int stage = Serialise::LoadInt("TutStage", 1);
    if (stage < 0 || stage > kMaxStage) {
        Log::Warn("save: tutorial stage {} is out of range; starting the tour at stage 1", stage);
        stage = 1;
    }
    Stage = stage;
}

void TutorialManager::Save() { Serialise::SaveInt("TutStage", Stage); }

void TutorialManager::ShowStage(bool show) {
    // Runs before the range check so that an arrow left from the last stage disappears even when
    // the tour is over.
    if (View.ClearFollowArrow) View.ClearFollowArrow();
    // Keeps the index within the 12 texts; past the last one there is nothing to show.
    if (Stage > 11 || Stage < 0) return;
    if (show && View.SetOverlayDialogText) View.SetOverlayDialogText(TutorialText[static_cast<size_t>(Stage)]);
    if (!show && View.HideOverlayDialog) View.HideOverlayDialog();
    eEntrance door;
    eUpgradePlate plate;
    if (GoalEntrance(Stage, door)) {
        if (View.PointFollowArrowAt) View.PointFollowArrowAt(door);
        if (View.ShowEntranceArrow) View.ShowEntranceArrow(door, show);
    } else if (GoalPlate(Stage, plate)) {
        if (View.ShowPlateArrow) View.ShowPlateArrow(plate, show);
    }
}

void TutorialManager::PointFollowArrow() {
    eEntrance door;
    if (GoalEntrance(Stage, door) && View.PointFollowArrowAt) View.PointFollowArrowAt(door);
}

void TutorialManager::CompleteStage(eUpgradePlate plate) {
    // A first jump started without walking into the play building (the HUD's play button) is the way
    // there found all the same: the tour must not ask for a first jump again afterwards.
    if (plate == eUpgradePlate::StartGame && Stage == static_cast<int>(eTutorialStage::GotoPlay)) {
        // The door's arrow is hidden while Stage still names it. Moving on to PlayAGame then lets
        // the test below match StartGame, so this one call completes both stages.
        ShowStage(false);
        Stage = static_cast<int>(eTutorialStage::PlayAGame);
    }
    eUpgradePlate goal;
    if (GoalPlate(Stage, goal) && goal == plate) CompleteCurrentStage();
}

// Only the current goal counts; entering a later building early leaves the tour where it is.
void TutorialManager::CompleteStage(eEntrance place) {
    eEntrance goal;
    if (GoalEntrance(Stage, goal) && goal == place) CompleteCurrentStage();
}

void TutorialManager::CompleteCurrentStage() {
    int s = Stage;
    ShowStage(false);
    Stage += 1;
    // Saved as soon as the number changes, so a restart resumes at the new stage even if its text
    // was not shown yet.
    Save();
    Log::Info("Tutorial: stage {} done, on to stage {}", s, Stage);
    // After the first start plate the next stage waits until the player is back in town.
    if (s != static_cast<int>(eTutorialStage::PlayAGame)) ShowStage(true);
}

}  // namespace ts
