#pragma once
// A small game scene for tests: the root object with Archon and GameManager over a store in a temp folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "game/flow/Archon.h"
#include "game/core/GameManager.h"
#include "support/FreshGame.h"

namespace ts::test {

// 2026-06-01 12:00 local, in save ticks.
constexpr int64_t kNoonTicks = 639'158'832'000'000'000;

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fresh.emplace("game", 7);
        dir = fresh->dir();
        now = kNoonTicks;
        Clock::SetOverride([this] { return now; });
    }
    void TearDown() override {
        scene.reset();
        fresh.reset();
        Clock::SetOverride(nullptr);
    }

    std::string StorePath() const { return fresh->StorePath(); }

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
        fresh->Restart();
        return MakeGame();
    }

    std::optional<FreshGame> fresh;
    std::filesystem::path dir;
    std::unique_ptr<Scene> scene;
    int64_t now = 0;
};

}  // namespace ts::test
