/*
 * Builds a fresh scene with the game and its HUD for each test that asks for one, and resets the
 * input before and after so that no touch carries over.
 */
#pragma once
// The game's root object with the real HUD and pool hub, on a portrait screen.
#include "content/EffectTemplates.h"
#include "content/HudBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/GameFixture.h"

namespace ts::test {

class HudFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Input::Reset();
        Platform::SetScreenSize(1080, 1920);
    }
    void TearDown() override {
        Input::Reset();
        GameFixture::TearDown();
    }

    // May be called again within a test. The new scene replaces the old one and gm, hud and pools
    // are filled anew, so pointers kept from an earlier call are dead.
    GameManager& MakeHudGame() {
        scene = std::make_unique<Scene>();
        GameObject& root = scene->Create("Root");
        gm = &root.Add<GameManager>();
        root.Add<Archon>();
        hud = BuildHud(*scene);
        pools = &BuildPools(*scene);
        scene->Frame(1.f / 60.f);
        return *gm;
    }

    static Vec2 CentreOf(Component& c) { return c.gameObject().Get<RectTransform>()->GetScreenRect().center(); }

    GameManager* gm = nullptr;
    Hud hud;
    PoolsManager* pools = nullptr;
};

}  // namespace ts::test
