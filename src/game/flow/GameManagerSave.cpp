// Saving to and loading from the preferences store. What is saved, under which key and with which default,
// is the save table; here are the three saves and the steps of loading that do more than read a value.
#include <string>

#include "engine/core/Clock.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentGame.h"
#include "game/core/GameManager.h"
#include "game/flow/Archon.h"
#include "game/crowd/PoolsManager.h"
#include "game/ui/UIController.h"
#include "game/core/SaveTable.h"
#include "game/core/Serialise.h"
#include "game/core/TutorialManager.h"
#include "game/flow/SaveNotice.h"

namespace ts {

// A replay plays on a copy of the progress of its launch: none of it may reach the save.
void GameManager::SaveGame() {
    if (!replaying_) SaveTable::Save(progress_, kFullSave);
}

void GameManager::SaveMinGame() {
    if (!replaying_) SaveTable::Save(progress_, kMinSave);
}

void GameManager::SaveAchievements() {
    if (!replaying_) SaveTable::Save(progress_, kAchSave);
}

void GameManager::LoadGame() {
    SaveTable::Load(progress_);
    SetTapToMove(progress_.TapToMove);
    if (!SaveTable::LoadCrew(progress_)) SetupChars();
    TutorialManager::Load();
    if (SaveTable::LoadClock(progress_, Clock::NowLocalTicks()))
        ShowOfflineRewards();
    else
        TutorialManager::ShowStage(true);
    if (PoolsManager* pools = PoolsManager::Instance()) pools->Init();
    if (AudioManager* audio = AudioManager::Instance()) audio->Load();
    // The HUD may have drawn its counters before the save was read.
    if (UIController* hud = CurrentHud()) hud->UpdateAll();
    if (auto notice = SaveNotice::For(Serialise::Store())) {
        if (UIController* hud = CurrentHud()) hud->ShowNotificationUntilTapped(notice->title, notice->details);
    }
}

}  // namespace ts
