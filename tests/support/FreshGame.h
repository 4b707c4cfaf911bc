#pragma once
// A new start of the game for a test: a data folder of the test's own, empty, with the game's store open in
// it, and every class-wide value as the program starts with it, so no test inherits what another left.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/app/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialManager.h"
#include "support/TempFolder.h"

namespace ts::test {

class FreshGame {
public:
    // Headless also starts the engine's frame clock, screen, platform and input over, as a headless run has
    // them; a window test keeps what its window set up.
    enum class Engine { Headless, Window };

    FreshGame(const std::string& name, uint32_t seed, int tutorialStage = 1, Engine engine = Engine::Headless)
        : folder_(name + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()),
          tutorialStage_(tutorialStage) {
        Prefs::Open(StorePath());
        if (engine == Engine::Headless) {
            Time::Reset();
            Platform::Reset();
            Platform::SetHeadless(true);
            Input::Reset();
        }
        Random::InitState(seed);
        ResetProgress();
    }
    // The scene that played on the store must be gone by now.
    ~FreshGame() { Prefs::Close(); }
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

    const std::filesystem::path& dir() const { return folder_.path(); }
    std::string StorePath() const { return (dir() / "prefs.sqlite").string(); }

    // The program started again on the same folder: the class-wide progress starts over and the store is read
    // again by the next game's first frame.
    void Restart() {
        Prefs::Close();
        ResetProgress();
        Prefs::Open(StorePath());
    }
    // A new player on the same folder: the store is removed before it opens again.
    void StartOver() {
        Prefs::Close();
        std::filesystem::remove(StorePath());
        ResetProgress();
        Prefs::Open(StorePath());
    }

private:
    void ResetProgress() const {
        GameManager::ResetClassState();
        TutorialManager::Stage = tutorialStage_;
        TutorialManager::View = {};
    }

    TempFolder folder_;
    int tutorialStage_;
};

}  // namespace ts::test
