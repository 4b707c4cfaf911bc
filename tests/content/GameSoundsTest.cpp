// The sounds of the real game, heard through the loopback output while it plays headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <functional>

#include "content/GameBuilder.h"
#include "content/HeadlessPlay.h"
#include "engine/app/App.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Toggle.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/mountain/PowerupController.h"
#include "game/town/UpgradePlateController.h"
#include "game/ui/UIController.h"
#include "support/FreshGame.h"

using namespace ts;
using namespace ts::test;

// Plays the built game against a manually driven audio device. Nothing is mixed until a test asks
// for it: Frame() advances the scene and then pulls the same length of sound, while Listen() on
// its own pulls sound without running the scene. The raw pointers to the audio manager and the UI
// are taken from the built game after its first frame and are of no use once the scene is reset.
class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh.emplace("sounds", 3);
        AudioListener::SetVolume(1);
        ASSERT_TRUE(AudioDevice::Open(AudioDevice::Output::Manual));
        game = BuildGame(*scene);
        Frame();
        audio = game.audio;
        ui = game.hud.ui;
        ASSERT_NE(audio, nullptr);
    }
    // The sources are destroyed with the scene before the device closes. The listener volume is
    // static, so it is put back to 1 here as well as in SetUp, or a muted test would leak into the
    // next one.
    void TearDown() override {
        scene.reset();
        AudioDevice::Close();
        AudioListener::SetVolume(1);
        fresh.reset();
    }
    // One frame, and the frame's share of the mix, as speakers would play it.
    float Frame() {
        App::HeadlessFrame(*scene);
        return Listen(App::kHeadlessDelta).rms;
    }
    AudioSource& Src(eAudio which) { return *audio->Source(which); }
    // Relies on the enum values running from 0 to kAudioCount - 1, each with a source behind it.
    void StopAll() {
        for (int i = 0; i < kAudioCount; ++i) Src(static_cast<eAudio>(i)).Stop();
    }

    std::optional<FreshGame> fresh;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    GameScene game;
    AudioManager* audio = nullptr;
    UIController* ui = nullptr;
};

TEST_F(GameSoundsTest, ADropIsHeardFromTheLaunchToTheLastKnockAndTheWindLeavesWithTheMountain) {
    EXPECT_FALSE(Src(eAudio::Wind).isPlaying()) << "wind in the town";
    EXPECT_LT(Listen(0.05f).rms, kSilent);

    StartAndLaunch(*scene, game);
    EXPECT_TRUE(Src(eAudio::Wind).isPlaying());
    EXPECT_FLOAT_EQ(Src(eAudio::Wind).volume(), AudioManager::WindVolume(GameManager::Progress().CurrentMountain));
    EXPECT_TRUE(Src(eAudio::Push).isPlaying());
    EXPECT_TRUE(Src(eAudio::Weeee).isPlaying());
    EXPECT_FLOAT_EQ(Src(eAudio::Weeee).volume(), 1.f);

    // Every break sound comes with a grunt; both start on hard knocks near the followed member.
    int breaks = 0, grunts = 0;
    // Last frame's playing state, used to count starts rather than frames. A sound that plays for
    // 20 frames counts once, one already playing on the first pass counts as a start, and one
    // restarted while still playing is not counted again.
    std::array<bool, kAudioCount> was{};
    float loudest = 0;
    for (int f = 0; f < kMaxFramesPerDrop && !game.gameManager->IsGameOver(); ++f) {
        loudest = std::max(loudest, Frame());
        for (int i = 0; i < kAudioCount; ++i) {
            bool now = Src(static_cast<eAudio>(i)).isPlaying();
            if (now && !was[static_cast<size_t>(i)]) {
                // The range check needs BigBreak to Splat3 to stay contiguous in the enum, as the
                // loop over the same range below does; the grunts need the same of Injury1 to
                // Injury5.
                if (i >= static_cast<int>(eAudio::BigBreak) && i <= static_cast<int>(eAudio::Splat3)) ++breaks;
                if (i >= static_cast<int>(eAudio::Injury1) && i <= static_cast<int>(eAudio::Injury5)) ++grunts;
            }
            was[static_cast<size_t>(i)] = now;
        }
    }
    // The loop also ends at the frame limit, so this tells a finished drop from one that ran out
    // of frames.
    ASSERT_TRUE(game.gameManager->IsGameOver());
    EXPECT_GT(breaks, 0);
    EXPECT_GT(grunts, 0);
    EXPECT_GT(loudest, 0.01f);
    for (int i = static_cast<int>(eAudio::BigBreak); i <= static_cast<int>(eAudio::Splat3); ++i) {
        AudioSource& s = Src(static_cast<eAudio>(i));
        // Only sources still sounding when the round ends are checked, which may be none of them.
        if (s.isPlaying()) {
            EXPECT_FLOAT_EQ(s.volume(), 0.5f);
        }
    }

    // The round-over screen still looks at the mountain; the next round goes back to town, and so does the wind.
    EXPECT_TRUE(Src(eAudio::Wind).isPlaying());
    ui->NextRoundPressed();
    EXPECT_TRUE(Src(eAudio::Click1).isPlaying());
    EXPECT_FALSE(Src(eAudio::Wind).isPlaying());
}

TEST_F(GameSoundsTest, ThePowerUpChimesAndTheWindTakesTheVolumeOfTheMountainShown) {
    StartAndLaunch(*scene, game);
    ASSERT_FALSE(game.drop.powerups.empty());
    GameObject& member = scene->Create("Member");
    member.SetTag("Player");
    // Touch() is called directly with an object tagged as the player, so the chime does not depend
    // on a member happening to fall through the power-up.
    ASSERT_TRUE(game.drop.powerups.front()->Get<PowerupController>()->Touch(member));
    EXPECT_TRUE(Src(eAudio::CollectBonus).isPlaying());

    // The wind is set again whenever the mountain comes into view, even when the volume was changed
    // while it was away.
    ui->NextRoundPressed();
    // Full volume and a different mountain together make a stale value show: the check below
    // passes only if the volume is worked out again for mountain 15.
    Src(eAudio::Wind).SetVolume(1.f);
    GameManager::Progress().CurrentMountain = 15;
    ui->StartLevelPressed();
    EXPECT_TRUE(Src(eAudio::Wind).isPlaying());
    EXPECT_FLOAT_EQ(Src(eAudio::Wind).volume(), AudioManager::WindVolume(15));
}

TEST_F(GameSoundsTest, ButtonsConfirmWithOneClickAndBackOutWithTheOther) {
    struct Case {
        const char* button;
        std::function<void()> press;
        eAudio click;
    };
    // The cases run in this order on one scene, so a screen is opened before the case that leaves
    // it: settings, then back; shop, then leave.
    const std::vector<Case> cases{
        {"start", [&] { ui->StartLevelPressed(); }, eAudio::Click2},
        {"switch member", [&] { ui->SwitchFocusPressed(); }, eAudio::Click1},
        {"settings", [&] { ui->SettingsButtonPressed(); }, eAudio::Click2},
        {"back from settings", [&] { ui->BackFromSettingsPressed(); }, eAudio::Click2},
        {"shop", [&] { ui->ShowShopPressed(); }, eAudio::Click1},
        {"leave the shop", [&] { ui->HideShopPressed(); }, eAudio::Click2},
        {"customise", [&] { ui->CustomiseCrowdMembersPressed(); }, eAudio::Click1},
        {"done customising", [&] { ui->HideCustomiseCrowdMembersPressed(); }, eAudio::Click2},
        {"collect offline cash", [&] { ui->CollectOfflineCoinsPressed(false); }, eAudio::Click1},
        {"hire", [&] { ui->UpgradeStartBods(true); }, eAudio::Click1},
        {"advert error", [&] { ui->BackFromAdErrorPressed(); }, eAudio::Click2},
        {"step on a plate", [&] { game.town.plates.at(1)->Activate(); }, eAudio::Click2},
    };
    for (const Case& c : cases) {
        // Silences the click of the previous case, which could otherwise still be playing and
        // satisfy or spoil the checks for this one.
        StopAll();
        c.press();
        EXPECT_TRUE(Src(c.click).isPlaying()) << c.button;
        // For a case expecting Click2 this picks Click1, and the other way round, so playing both
        // clicks fails too.
        eAudio other = c.click == eAudio::Click1 ? eAudio::Click2 : eAudio::Click1;
        EXPECT_FALSE(Src(other).isPlaying()) << c.button;
        // Undoes any change a press made to the time scale, so it does not carry over into the
        // next case.
        Time::timeScale = 1;
    }
}

TEST_F(GameSoundsTest, TheSettingsToggleMutesAndUnmutesTheWholeGame) {
    StartAndLaunch(*scene, game);
    // Lets the first moment of the mix go by unmeasured; the next stretch must be audible, or the
    // silence checked later would prove nothing.
    Listen(0.05f);
    ASSERT_GT(Listen(0.1f).rms, 0.01f);
    ui->SettingsButtonPressed();
    game.hud.audioToggle->SetIsOn(false);
    // A short stretch is pulled and thrown away after each toggle, so the measurement covers only
    // sound mixed well after the change.
    Listen(0.01f);
    EXPECT_LT(Listen(0.1f).rms, kSilent);
    // Muting silences the output without stopping the sources, which is why the sound can return
    // below without anything being played again.
    EXPECT_TRUE(Src(eAudio::Wind).isPlaying());
    game.hud.audioToggle->SetIsOn(true);
    Listen(0.01f);
    EXPECT_GT(Listen(0.1f).rms, 0.01f);
}
