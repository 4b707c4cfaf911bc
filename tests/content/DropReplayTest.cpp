#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "content/DropClip.h"
#include "content/GameBuilder.h"
#include "content/HeadlessPlay.h"
#include "engine/app/App.h"
#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/behaviours/OrbitCameraController.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialManager.h"
#include "game/crowd/DropReplay.h"
#include "game/crowd/PlayerController.h"
#include "game/ui/ClipSaver.h"
#include "game/ui/ReplayScreenController.h"
#include "game/ui/RoundOverController.h"
#include "game/ui/UIController.h"
#include "support/FreshGame.h"

using namespace ts;
using ts::test::FreshGame;

namespace {

// A whole game, headless, with one drop played by a player who nudges and switches members.
class DropReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh.emplace("replay", 11, TutorialManager::kMaxStage);
        game = BuildGame(*scene);
        App::HeadlessFrame(*scene);
        game.gameManager->SetStartBods(4);
        PlayDrop();
    }
    void TearDown() override {
        Input::SetKey(Key::Left, false);
        scene.reset();
        fresh.reset();
        Time::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) App::HeadlessFrame(*scene);
    }
    void PlayDrop() {
        StartAndLaunch(*scene, game);
        Frames(70);  // the camera picks a member to follow after a second
        Input::SetKey(Key::Left, true);
        Frames(20);
        Input::SetKey(Key::Left, false);
        game.hud.switchButton->onClick.Invoke();
        Frames(10);
        game.hud.switchButton->onClick.Invoke();
        PlayUntilDropEnds(*scene, game);
        ASSERT_TRUE(game.gameManager->IsGameOver());
    }
    const DropRecording& Recorded() const { return game.drop.crowdController->Recording(); }
    DropReplay& Replay() { return *game.replay; }
    // Frames until the replay has finished or stopped.
    void RunReplay() {
        for (int i = 0; i < kMaxFramesPerDrop && (Replay().state() == DropReplay::State::Starting ||
                                                  Replay().state() == DropReplay::State::Playing);
             ++i)
            App::HeadlessFrame(*scene);
    }

    std::optional<FreshGame> fresh;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    GameScene game;
};

}  // namespace

TEST_F(DropReplayTest, TheDropIsRecordedWithTheInputsThatReachedIt) {
    const DropRecording& r = Recorded();
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.Incompatibility(), "");
    EXPECT_EQ(r.members.size(), 4u);
    int nudges = 0, switches = 0;
    for (const DropInput& in : r.inputs) {
        nudges += in.nudge.x != 0 ? 1 : 0;
        switches += in.switchMember ? 1 : 0;
    }
    EXPECT_GT(nudges, 10);
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(static_cast<int>(r.checkpoints.size()), r.outcome.steps / DropRecording::kCheckpointSteps + 1);
    EXPECT_EQ(r.outcome.cuts, game.gameManager->Cuts);
    EXPECT_GT(r.outcome.payout, 0);
}

TEST_F(DropReplayTest, TheReplayEndsWithTheSameCountersAndPaysAndSavesNothing) {
    GameManager& gm = *game.gameManager;
    const double coins = gm.Coins();
    const ts::Progress before = GameManager::Progress();
    const int commits = Prefs::Get().commits();
    const DropOutcome recorded = Recorded().outcome;

    // Twice over, slowed down and turned round by the orbit camera: neither changes the outcome.
    for (float speed : {1.f, 0.25f}) {
        ASSERT_TRUE(Replay().Begin(Recorded()));
        Replay().SetSpeed(speed);
        Frames(80);
        Replay().SetOrbit(true);
        Replay().SetPaused(true);
        Frames(30);
        Replay().SetPaused(false);
        RunReplay();
        ASSERT_EQ(Replay().state(), DropReplay::State::Finished) << Replay().Message();
        EXPECT_TRUE(Replay().Matches());
        EXPECT_EQ(Replay().Outcome(), recorded);
        Replay().End();
    }
    EXPECT_EQ(gm.Coins(), coins);
    EXPECT_EQ(GameManager::Progress().TotalJumps, before.TotalJumps);
    EXPECT_EQ(GameManager::Progress().TotalHealth, before.TotalHealth);
    EXPECT_EQ(GameManager::Progress().TotalBonuses, before.TotalBonuses);
    EXPECT_EQ(GameManager::Progress().Achievements, before.Achievements);
    EXPECT_EQ(Prefs::Get().commits(), commits);
    EXPECT_FALSE(gm.Replaying());
    EXPECT_EQ(Time::timeScale, 1.f);
}

TEST_F(DropReplayTest, AReplayThatGoesItsOwnWayIsStopped) {
    const std::pair<const char*, std::function<void(DropRecording&)>> changes[] = {
        {"a harder throw", [](DropRecording& r) { r.launchVelocity.y += 0.5f; }},
        {"another generator state", [](DropRecording& r) { r.random.s[0] ^= 0x5A5A5A5Au; }},
        {"a nudge that never happened",
         [](DropRecording& r) {
             DropInput extra;
             extra.step = 60;
             extra.nudge = {5, 5};
             r.inputs.insert(r.inputs.begin(), extra);
         }},
    };
    const double coins = game.gameManager->Coins();
    for (const auto& [what, change] : changes) {
        DropRecording altered = Recorded();
        change(altered);
        ASSERT_TRUE(Replay().Begin(altered)) << what;
        RunReplay();
        EXPECT_EQ(Replay().state(), DropReplay::State::Stopped) << what;
        EXPECT_NE(Replay().Message(), "") << what;
        EXPECT_FALSE(Replay().Matches()) << what;
        // Stopped means frozen: nothing moves on behind the message.
        EXPECT_EQ(Time::timeScale, 0.f) << what;
        Replay().End();
    }
    EXPECT_EQ(game.gameManager->Coins(), coins);
}

TEST_F(DropReplayTest, ARecordingOfAnotherVersionIsRefused) {
    const std::pair<const char*, std::function<void(DropRecording&)>> changes[] = {
        {"an older format", [](DropRecording& r) { r.version = DropRecording::kVersion - 1; }},
        {"another build of the game", [](DropRecording& r) { r.build = "0.0.1/1"; }},
        {"an empty recording", [](DropRecording& r) { r = DropRecording{}; }},
    };
    for (const auto& [what, change] : changes) {
        DropRecording other = Recorded();
        change(other);
        const Random::State before = Random::GetState();
        EXPECT_FALSE(Replay().Begin(other)) << what;
        EXPECT_EQ(Replay().state(), DropReplay::State::Stopped) << what;
        EXPECT_NE(Replay().Message(), "") << what;
        EXPECT_FALSE(game.gameManager->Replaying()) << what;
        Replay().End();
        // Refused, it leaves the game exactly as it was.
        const Random::State after = Random::GetState();
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << what;
    }
}

// The clip command's SAVE CLIP when the replay will not start again from the launch: no clip, and the replay's
// own reason for it rather than none.
TEST_F(DropReplayTest, AClipOfAReplayThatCannotStartAgainFailsSayingWhy) {
    game.hud.replayButton->onClick.Invoke();
    ASSERT_FALSE(Replay().Begin(DropRecording{}));  // the screen now holds a drop it cannot show
    const std::string why = Replay().Message();
    ASSERT_FALSE(why.empty());
    std::string error;
    EXPECT_FALSE(RecordReplayClip(*scene, game, error));
    EXPECT_NE(error.find("could not start again"), std::string::npos) << error;
    EXPECT_NE(error.find(why), std::string::npos) << error;
    EXPECT_FALSE(game.hud.clipSaver->Busy());
}

// Once the replay has ended, AGAIN and SAVE CLIP stand side by side on its notice, clear of the title and
// of the rows below, on a portrait and a landscape screen, at the usual and at the largest UI size.
TEST_F(DropReplayTest, AnEndedReplaysButtonsStandSideBySideOnItsNotice) {
    auto rectOf = [](GameObject& g) { return g.Get<RectTransform>()->GetScreenRect(); };
    game.hud.replayButton->onClick.Invoke();
    // While it plays, too, the title stays clear of SAVE CLIP.
    Platform::SetScreenSize(960, 540);
    game.gameManager->SetUiScale(150);
    App::HeadlessFrame(*scene);
    EXPECT_FALSE(rectOf(game.hud.replayScreen->Title.Get()->gameObject())
                     .Overlaps(rectOf(game.hud.replaySaveClip->gameObject())));
    RunReplay();
    ASSERT_EQ(Replay().state(), DropReplay::State::Finished);
    auto inside = [](const Rect& a, const Rect& outer) {
        return a.xMin() >= outer.xMin() && a.xMax() <= outer.xMax() && a.yMin() >= outer.yMin() &&
               a.yMax() <= outer.yMax();
    };
    for (auto [w, h, scale] : {std::tuple{1080, 1920, 100}, std::tuple{540, 960, 100}, std::tuple{1920, 1080, 100},
                               std::tuple{960, 540, 100}, std::tuple{540, 960, 150}, std::tuple{960, 540, 150}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " at " << scale << "%");
        Platform::SetScreenSize(w, h);
        game.gameManager->SetUiScale(scale);
        App::HeadlessFrame(*scene);
        GameObject& again = game.hud.replayAgain->gameObject();
        GameObject& save = game.hud.replaySaveClip->gameObject();
        ASSERT_TRUE(again.activeInHierarchy());
        ASSERT_TRUE(save.activeInHierarchy());
        GameObject* notice = again.transform().parent() ? &again.transform().parent()->gameObject() : nullptr;
        ASSERT_NE(notice, nullptr);
        Rect panel = rectOf(*notice);
        EXPECT_FALSE(rectOf(again).Overlaps(rectOf(save)));
        EXPECT_TRUE(inside(rectOf(again), panel));
        EXPECT_TRUE(inside(rectOf(save), panel));
        EXPECT_FALSE(panel.Overlaps(rectOf(game.hud.replayScreen->Title.Get()->gameObject())));
        const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
        EXPECT_TRUE(inside(panel, screen));
        for (Button* b : {game.hud.replaySpeeds[0], game.hud.replaySpeeds[2], game.hud.replayPause, game.hud.replayBack}) {
            EXPECT_FALSE(panel.Overlaps(rectOf(b->gameObject())));
            EXPECT_TRUE(inside(rectOf(b->gameObject()), screen));
        }
    }
    // Played again, the clip's button is back in the middle of its row.
    game.hud.replayAgain->onClick.Invoke();
    App::HeadlessFrame(*scene);
    EXPECT_FALSE(game.hud.replayAgain->gameObject().activeInHierarchy());
    EXPECT_EQ(game.hud.replaySaveClip->gameObject().Get<RectTransform>()->anchoredPosition().x, 0.f);
}

TEST_F(DropReplayTest, TheRoundOverScreensReplayButtonGoesThereAndBack) {
    GameObject& roundOver = game.hud.ui->RoundOver.Get()->gameObject();
    ASSERT_TRUE(roundOver.activeSelf());
    const double coins = game.gameManager->Coins();
    game.hud.replayButton->onClick.Invoke();
    EXPECT_FALSE(roundOver.activeSelf());
    EXPECT_TRUE(game.hud.replayScreen->gameObject().activeSelf());

    game.hud.replaySpeeds[1]->onClick.Invoke();
    EXPECT_EQ(Replay().speed(), 0.5f);
    game.hud.replayCamera->onClick.Invoke();
    Frames(90);
    EXPECT_TRUE(Replay().orbit());
    EXPECT_EQ(Camera::main(), game.drop.orbitCamera->gameObject().Get<Camera>());
    // Played to its end, it says so and offers it again; nothing of the town's HUD shows through.
    RunReplay();
    App::HeadlessFrame(*scene);
    EXPECT_EQ(Replay().state(), DropReplay::State::Finished);
    EXPECT_TRUE(game.hud.replayAgain->gameObject().activeInHierarchy());
    EXPECT_FALSE(game.hud.startButton->gameObject().activeInHierarchy());
    // Escape backs out of the replay as out of a dialog.
    Input::SetKey(Key::Escape, true);
    App::HeadlessFrame(*scene);
    Input::SetKey(Key::Escape, false);
    EXPECT_FALSE(game.hud.replayScreen->gameObject().activeSelf());
    EXPECT_TRUE(roundOver.activeSelf());
    EXPECT_EQ(Camera::main(), game.drop.cameraRig->Get<Camera>());
    EXPECT_EQ(game.gameManager->Coins(), coins);
    // NEXT still goes to the town, and the next drop plays as usual.
    game.hud.ui->NextRoundPressed();
    App::HeadlessFrame(*scene);
    EXPECT_FALSE(game.drop.root->activeSelf());
}

TEST_F(DropReplayTest, SettingsChangedDuringTheReplayAreThePlayersAndItsClockComesBack) {
    game.hud.replayButton->onClick.Invoke();
    game.hud.replaySpeeds[0]->onClick.Invoke();
    Frames(30);
    ASSERT_EQ(Time::timeScale, 0.25f);
    const bool audio = game.gameManager->AudioOn();
    game.hud.settingsButton->onClick.Invoke();
    EXPECT_EQ(Time::timeScale, 0.f);  // the settings stop the game's clock
    game.hud.audioToggle->SetIsOn(!audio);
    game.hud.settingsBack->onClick.Invoke();
    EXPECT_EQ(Time::timeScale, 0.25f);  // and give the replay its own speed back
    const int commits = Prefs::Get().commits();
    game.hud.replayBack->onClick.Invoke();
    EXPECT_EQ(game.gameManager->AudioOn(), !audio);
    EXPECT_GT(Prefs::Get().commits(), commits);  // saved once the replay is over
}

// Blood and sound are looks, not physics: switched while the replay plays, the replay stays the drop it shows.
TEST_F(DropReplayTest, ASettingSwitchedDuringTheReplayLeavesItExact) {
    const std::pair<const char*, Toggle* Hud::*> settings[] = {
        {"blood", &Hud::bloodToggle},
        {"sound", &Hud::audioToggle},
    };
    for (const auto& [what, toggle] : settings) {
        game.hud.replayButton->onClick.Invoke();
        Frames(40);  // launched, before the first knocks on the tunnel
        ASSERT_EQ(Replay().state(), DropReplay::State::Playing) << what;
        game.hud.settingsButton->onClick.Invoke();
        Toggle& t = *(game.hud.*toggle);
        t.SetIsOn(!t.isOn());
        game.hud.settingsBack->onClick.Invoke();
        RunReplay();
        EXPECT_EQ(Replay().state(), DropReplay::State::Finished) << what << ": " << Replay().Message();
        EXPECT_TRUE(Replay().Matches()) << what;
        game.hud.replayBack->onClick.Invoke();
    }
}
