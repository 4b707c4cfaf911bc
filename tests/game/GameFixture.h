#pragma once
// A small game scene for tests: the root object with Archon and GameManager over a store in a temp folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Platform.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefsStore.h"
#include "game/flow/Archon.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialManager.h"

namespace ts::test {

// 2026-06-01 12:00 local, in save ticks.
constexpr int64_t kNoonTicks = 639'158'832'000'000'000;

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("ts-game-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Prefs::Open(StorePath());
        Time::Reset();
        Platform::Reset();
        Random::InitState(7);
        GameManager::ResetClassState();
        TutorialManager::Stage = 1;
        TutorialManager::View = {};
        now = kNoonTicks;
        Clock::SetOverride([this] { return now; });
    }
    void TearDown() override {
        scene.reset();
        Prefs::Close();
        Clock::SetOverride(nullptr);
        std::filesystem::remove_all(dir);
    }

    std::string StorePath() const { return (dir / "prefs.sqlite").string(); }

    // Builds the root object; the first frame loads the save.
    GameManager& MakeGame(bool runFirstFrame = true) {
        scene = std::make_unique<Scene>();
        GameObject& root = scene->Create("Root");
        root.Add<GameManager>();
        root.Add<Archon>();
        if (runFirstFrame) scene->Frame(1.f / 60.f);
        return *root.Get<GameManager>();
    }

    // A restart: the program's class-wide state starts over and the save is read again.
    GameManager& Restart() {
        scene.reset();
        Prefs::Close();
        GameManager::ResetClassState();
        TutorialManager::Stage = 1;
        Prefs::Open(StorePath());
        return MakeGame();
    }

    std::filesystem::path dir;
    std::unique_ptr<Scene> scene;
    int64_t now = 0;
};

}  // namespace ts::test
