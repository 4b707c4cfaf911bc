// Pictures of the real game's views: the town, the crew mid-drop and the round-over screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "content/GameBuilder.h"
#include "content/PlayWindowed.h"
#include "engine/app/App.h"
#include "engine/app/ImGuiLayer.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialManager.h"
#include "game/crowd/DropReplay.h"
#include "game/crowd/PlayerCrowdMemberController.h"
#include "window/WindowFixture.h"

using namespace ts;
using namespace ts::testing;

namespace {

class GameViewsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        dir = std::filesystem::temp_directory_path() / ("ts-views-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Prefs::Open((dir / "prefs.sqlite").string());
        GameManager::ResetClassState();
        TutorialManager::Stage = 1;
        Random::InitState(5);
        imgui = ImGuiLayer::Create(window());
        game = BuildGame(scene());
    }
    void TearDown() override {
        WindowTest::TearDown();
        imgui.reset();
        Prefs::Close();
        std::filesystem::remove_all(dir);
    }
    Bitmap Picture(const std::string& name) {
        std::string path = (dir / (name + ".png")).string();
        EXPECT_TRUE(App::RenderToPng(scene(), path, kWidth, kHeight));
        return Bitmap::DecodeFile(path);
    }
    static int Distinct(const Bitmap& img) {
        int changed = 0;
        Color first = img.GetPixel(0, 0);
        for (int y = 0; y < img.height; y += 4)
            for (int x = 0; x < img.width; x += 4)
                if (!Near(img.GetPixel(x, y), first, 0.05f)) ++changed;
        return changed;
    }
    static int Differing(const Bitmap& a, const Bitmap& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (!Near(a.GetPixel(x, y), b.GetPixel(x, y), 0.08f)) ++n;
        return n;
    }
    std::filesystem::path dir;
    std::unique_ptr<ImGuiLayer> imgui;
    GameScene game;
};

}  // namespace

TEST_F(GameViewsTest, TheDropShowsTheTumblingCrew) {
    PlayToView("drop", scene(), game);
    ASSERT_FALSE(game.gameManager->IsGameOver());  // still falling
    Bitmap withCrew = Picture("drop");
    ASSERT_EQ(withCrew.width, kWidth);
    EXPECT_GT(Distinct(withCrew), withCrew.width * withCrew.height / 16 / 4);  // far from blank
    // The same moment with the crew hidden: what differs is the crew.
    game.drop.crowd->SetActive(false);
    Bitmap without = Picture("drop-empty");
    game.drop.crowd->SetActive(true);
    EXPECT_GT(Differing(withCrew, without), kWidth * kHeight / 50);
}

TEST_F(GameViewsTest, TownAndRoundOverAreNotBlank) {
    PlayToView("town", scene(), game);
    Bitmap town = Picture("town");
    EXPECT_GT(Distinct(town), 20);
    PlayToView("roundover", scene(), game);
    EXPECT_TRUE(game.gameManager->IsGameOver());
    Bitmap over = Picture("roundover");
    EXPECT_GT(Distinct(over), over.width * over.height / 16 / 4);
}

TEST_F(GameViewsTest, TheCrewWaitingOnThePlatformIsNotBlank) {
    PlayToView("launch", scene(), game);
    Bitmap launch = Picture("launch");
    EXPECT_GT(Distinct(launch), launch.width * launch.height / 16 / 4);
}

// The member's colour reaches the pixels of its clothes: the same close view with the first member in
// red and then in blue differs exactly there.
TEST_F(GameViewsTest, TheCrewsTintReachesItsClothes) {
    PlayToView("crew", scene(), game);
    std::vector<PlayerCrowdMemberController*> members;
    game.drop.crowd->GetAllInChildren(members);
    ASSERT_FALSE(members.empty());
    auto paint = [&](Color c) {
        for (PlayerCrowdMemberController* m : members) m->SetColour(c);
    };
    paint({0.9f, 0.05f, 0.05f, 1});
    Bitmap red = Picture("crew-red");
    paint({0.05f, 0.05f, 0.9f, 1});
    Bitmap blue = Picture("crew-blue");
    EXPECT_GT(Distinct(red), red.width * red.height / 16 / 4);  // the close view itself is no blank
    int turned = 0;
    for (int y = 0; y < red.height; ++y)
        for (int x = 0; x < red.width; ++x) {
            Color a = red.GetPixel(x, y), b = blue.GetPixel(x, y);
            turned += a.r > a.b + 0.2f && b.b > b.r + 0.2f;
        }
    EXPECT_GT(turned, red.width * red.height / 100);
}

// The replay through its orbit camera, in both shapes of screen: the crew falls again behind the
// replay's controls.
TEST_F(GameViewsTest, TheReplayShowsTheCrewFallingAgainThroughTheOrbitCamera) {
    PlayToView("replay", scene(), game);
    ASSERT_EQ(game.replay->state(), DropReplay::State::Playing);
    ASSERT_TRUE(game.replay->orbit());
    for (auto [w, h] : {std::pair{kWidth, kHeight}, std::pair{kHeight, kWidth}}) {
        std::string name = "replay-" + std::to_string(w);
        std::string path = (dir / (name + ".png")).string();
        ASSERT_TRUE(App::RenderToPng(scene(), path, w, h));
        Bitmap shot = Bitmap::DecodeFile(path);
        EXPECT_GT(Distinct(shot), shot.width * shot.height / 16 / 4) << name;
        game.drop.crowd->SetActive(false);
        std::string emptyPath = (dir / (name + "-empty.png")).string();
        ASSERT_TRUE(App::RenderToPng(scene(), emptyPath, w, h));
        game.drop.crowd->SetActive(true);
        EXPECT_GT(Differing(shot, Bitmap::DecodeFile(emptyPath)), w * h / 400) << name;
    }
}
