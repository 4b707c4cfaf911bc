/*
 * Plays generated tones through the audio manager and checks both the state of its sources and the
 * sound that is mixed. The device is opened for manual output, so playback moves on when a test
 * calls Listen, which also returns the loudness, and scene frames are needed just to start the
 * game up. Tests cover the three ways to play, the manager's own switch, the master switch on the
 * game manager, and the pause while the app is in the background. The scene, the save and the
 * listener volume are shared state, so their order of setup matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSupport.h"
#include "game/GameFixture.h"
#include "game/core/AudioManager.h"
#include "game/core/Serialise.h"

using namespace ts;
using namespace ts::test;

namespace {

// A second of a tone per sound, each at its own pitch, the loops longer.
std::vector<std::shared_ptr<const AudioClip>> ToneClips() {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    // Clips are stored in eAudio order, since a sound's number is also its index here. The pitch
    // rises by 40 per sound, so sound 19 is at 1060 and is the first to last three seconds.
    for (int i = 0; i < kAudioCount; ++i) clips.push_back(SineClip(300.f + 40.f * float(i), i >= 19 ? 3.f : 1.f));
    return clips;
}

}  // namespace

class AudioManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AudioListener::SetVolume(1);
        ASSERT_TRUE(AudioDevice::Open(AudioDevice::Output::Manual));
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The device is closed after the base fixture's teardown, and the listener volume is put
        // back to 1 because it is global and a muted test would silence the next one.
        AudioDevice::Close();
        AudioListener::SetVolume(1);
    }
    // The game's root and the audio manager, the save read by the first frame.
    AudioManager& MakeGameWithSound() {
        // Replaces any earlier scene, so a test can call this a second time to act out a restart;
        // audio and gm are then set to the new objects.
        scene = std::make_unique<Scene>();
        audio = &scene->Create("AudioManager").Add<AudioManager>(ToneClips());
        GameObject& root = scene->Create("Root");
        gm = &root.Add<GameManager>();
        root.Add<Archon>();
        scene->Frame(1.f / 60.f);
        return *audio;
    }
    AudioSource& Src(eAudio which) { return *audio->Source(which); }
    bool AnyPlaying() {
        for (int i = 0; i < kAudioCount; ++i)
            if (Src(static_cast<eAudio>(i)).isPlaying()) return true;
        return false;
    }

    // Both pointers refer to components owned by the scene and must not be used between
    // scene.reset() and the next MakeGameWithSound.
    AudioManager* audio = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(AudioManagerTest, EverySoundHasItsOwnSourceAndTheManagerIsFound) {
    MakeGameWithSound();
    EXPECT_EQ(AudioManager::Instance(), audio);
    for (int i = 0; i < kAudioCount; ++i) {
        AudioSource& s = Src(static_cast<eAudio>(i));
        EXPECT_EQ(s.clip(), audio->AudioClips[static_cast<size_t>(i)].get());
        EXPECT_FLOAT_EQ(s.volume(), 1.f);
    }
    // PlayAudio's overloads behave differently. Four arguments (pitch, volume, loop) leave a
    // running sound alone, three (pitch, loop) start it over, and two (pitch) are limited by
    // PlayedSeconds.
    audio->PlayAudio(eAudio::Weeee, 1.f, 1.f, false);
    audio->PlayAudio(eAudio::Wind, 1.f, true);
    EXPECT_TRUE(Src(eAudio::Weeee).isPlaying());
    EXPECT_TRUE(Src(eAudio::Wind).isPlaying());
    EXPECT_GT(Listen(0.1f).rms, 0.1f);
    audio->StopAudio(eAudio::Weeee);
    EXPECT_FALSE(Src(eAudio::Weeee).isPlaying());
    EXPECT_TRUE(Src(eAudio::Wind).isPlaying());
}

TEST_F(AudioManagerTest, WithItsSwitchOffNothingButTheCrowdVolumeTouchesASource) {
    MakeGameWithSound();
    audio->SetAudioOn(false);
    // The calls ask for pitches and volumes other than 1 where they can, so that a value slipping
    // through to a source would show in the checks below.
    const std::vector<std::pair<const char*, std::function<void()>>> calls{
        {"play unless playing", [&] { audio->PlayAudio(eAudio::Weeee, 1.f, 0.3f, false); }},
        {"play from the start", [&] { audio->PlayAudio(eAudio::Click1, 2.f, false); }},
        {"play a loop", [&] { audio->PlayAudio(eAudio::Wind, 1.f, true); }},
        {"rate-limited play", [&] { audio->PlayAudio(eAudio::Pop1, 0.f); }},
        {"change volume", [&] { audio->ChangeAudioVolume(eAudio::Wind, 0.4f); }},
        {"stop", [&] { audio->StopAudio(eAudio::Wind); }},
    };
    // Far enough on for the rate limit to let Pop1 through, so its silence is due to the switch.
    audio->PlayedSeconds = 10;
    for (const auto& [what, call] : calls) {
        call();
        EXPECT_FALSE(AnyPlaying()) << what;
        for (int i = 0; i < kAudioCount; ++i) {
            EXPECT_FLOAT_EQ(Src(static_cast<eAudio>(i)).volume(), 1.f) << what;
            EXPECT_FLOAT_EQ(Src(static_cast<eAudio>(i)).pitch(), 1.f) << what;
        }
        EXPECT_LT(Listen(0.05f).rms, kSilent) << what;
    }
    audio->SetPlayerVolume(200);
    EXPECT_FLOAT_EQ(Src(eAudio::Crowd).volume(), 0.5f);
}

TEST_F(AudioManagerTest, ARunningSoundIsNotRestartedByPlayUnlessPlayingButIsByPlayFromTheStart) {
    MakeGameWithSound();
    audio->PlayAudio(eAudio::Weeee, 1.f, 1.f, false);
    Listen(0.3f);
    // A second launch while the first "weee" still sounds: it goes on, at its own volume.
    audio->PlayAudio(eAudio::Weeee, 1.5f, 0.2f, false);
    // A restart would have put the time back near 0; more than 0.25 s shows that the first launch
    // is still running.
    EXPECT_GT(Src(eAudio::Weeee).time(), 0.25f);
    EXPECT_FLOAT_EQ(Src(eAudio::Weeee).volume(), 1.f);
    EXPECT_FLOAT_EQ(Src(eAudio::Weeee).pitch(), 1.f);

    // A button pressed twice quickly: the click starts over, at the pitch it had (0 keeps it).
    audio->PlayAudio(eAudio::Click1, 0.f, false);
    Listen(0.3f);
    audio->PlayAudio(eAudio::Click1, 0.f, false);
    EXPECT_LT(Src(eAudio::Click1).time(), 0.02f);
    EXPECT_FLOAT_EQ(Src(eAudio::Click1).pitch(), 1.f);
    audio->PlayAudio(eAudio::Click1, 1.25f, false);
    EXPECT_FLOAT_EQ(Src(eAudio::Click1).pitch(), 1.25f);
}

TEST_F(AudioManagerTest, TheRateLimitedPlayStartsASoundAtMostOncePerInterval) {
    MakeGameWithSound();
    audio->PlayedSeconds = 5.f;
    audio->PlayAudio(eAudio::Pop1, 1.f);
    EXPECT_TRUE(Src(eAudio::Pop1).isPlaying());
    Listen(0.3f);
    // 0.9 s after the last start is refused and exactly 1 s is accepted. The refused call must not
    // count as a start, or the one at 6.0 would come only 0.1 s after it and be refused too.
    audio->PlayedSeconds = 5.9f;
    audio->PlayAudio(eAudio::Pop1, 1.f);
    EXPECT_GT(Src(eAudio::Pop1).time(), 0.25f) << "played twice within a second";
    audio->PlayedSeconds = 6.f;
    audio->PlayAudio(eAudio::Pop1, 1.f);
    EXPECT_LT(Src(eAudio::Pop1).time(), 0.02f);
}

TEST_F(AudioManagerTest, VolumeChangesReachOnlyPlayingSoundsAndTheCrowdFollowsTheCrewSize) {
    MakeGameWithSound();
    // Wind is not playing yet, so this change is dropped and the volume stays at 1.
    audio->ChangeAudioVolume(eAudio::Wind, 0.3f);
    EXPECT_FLOAT_EQ(Src(eAudio::Wind).volume(), 1.f);
    audio->PlayAudio(eAudio::Wind, 1.f, true);
    audio->ChangeAudioVolume(eAudio::Wind, 0.3f);
    EXPECT_FLOAT_EQ(Src(eAudio::Wind).volume(), 0.3f);

    // The crowd's volume is the crew size divided by 400 and held at 1: 100 gives 0.25, and 1000
    // gives no more than 400 does.
    const std::vector<std::pair<int, float>> crews{{0, 0.f}, {100, 0.25f}, {200, 0.5f}, {400, 1.f}, {1000, 1.f}};
    for (auto [total, volume] : crews) {
        audio->SetPlayerVolume(total);
        EXPECT_FLOAT_EQ(Src(eAudio::Crowd).volume(), volume) << total;
    }
}

TEST_F(AudioManagerTest, TheSwitchIsReadFromTheSaveAtStartUpAndSavedAsOneOrZero) {
    MakeGameWithSound();
    EXPECT_TRUE(audio->AudioOn());
    // Starts as true so that the callback's false can be told from no call at all.
    bool told = true;
    audio->UpdateAudioCallback = [&](bool on) { told = on; };
    audio->SetAudioOn(false);
    EXPECT_FALSE(told);
    audio->Save();
    // The default of -1 tells a saved 0 from a missing entry.
    EXPECT_EQ(Serialise::LoadInt("AudioOn", -1), 0);

    Serialise::SaveBool("AudioOn", false);
    // The old scene is destroyed before the next is built; the assignment in MakeGameWithSound
    // alone would have both alive for a moment.
    scene.reset();
    MakeGameWithSound();
    EXPECT_FALSE(audio->AudioOn());
    audio->PlayAudio(eAudio::Weeee, 1.f, 1.f, false);
    EXPECT_FALSE(AnyPlaying());
}

TEST_F(AudioManagerTest, TheMasterSwitchMutesAndUnmutesEverythingAtOnce) {
    MakeGameWithSound();
    audio->PlayAudio(eAudio::Wind, 1.f, true);
    audio->PlayAudio(eAudio::Weeee, 1.f, 1.f, false);
    Listen(0.05f);
    // Loudness before muting is the yardstick for the return, which has to come within a tenth of
    // it.
    float loud = Listen(0.1f).rms;
    ASSERT_GT(loud, 0.1f);
    gm->SetAudioOn(false);
    Listen(0.01f);  // one mixing period, in which the output fades rather than click
    EXPECT_LT(Listen(0.1f).rms, kSilent);
    // Muted, not stopped: the sounds run on and are heard again the moment sound is back.
    EXPECT_TRUE(Src(eAudio::Wind).isPlaying());
    gm->SetAudioOn(true);
    Listen(0.01f);
    EXPECT_NEAR(Listen(0.1f).rms, loud, loud * 0.1f);
}

TEST_F(AudioManagerTest, TurningSoundOnInAGameStartedSilentIsHeardAtOnce) {
    // Saved before the game is made, because the first frame reads the switch.
    Serialise::SaveBool("AudioOn", false);
    MakeGameWithSound();
    ASSERT_FALSE(audio->AudioOn());
    // The mountain's wind was asked for while sound was off: it blows as soon as sound is on.
    audio->PlayAudio(eAudio::Wind, 1.f, true);
    // Unlike a change to a sound nobody asked for, this one is kept with the waiting loop, which
    // later starts at 0.2.
    audio->ChangeAudioVolume(eAudio::Wind, 0.2f);
    EXPECT_FALSE(AnyPlaying());
    gm->SetAudioOn(true);
    EXPECT_TRUE(audio->AudioOn());
    EXPECT_TRUE(Src(eAudio::Wind).isPlaying());
    EXPECT_FLOAT_EQ(Src(eAudio::Wind).volume(), 0.2f);
    audio->PlayAudio(eAudio::Click1, 0.f, false);
    EXPECT_TRUE(Src(eAudio::Click1).isPlaying());
}

TEST_F(AudioManagerTest, SoundsAskedForInTheBackgroundDoNotPileUpAndBurstOnReturn) {
    MakeGameWithSound();
    audio->PlayAudio(eAudio::Weeee, 1.f, 1.f, false);
    Listen(0.2f);
    scene->BroadcastApplicationPause(true);
    EXPECT_LT(Listen(0.1f).rms, kSilent);
    // While away: one-shots, a loop started and one started and stopped again.
    for (int i = 0; i < 20; ++i) {
        audio->PlayAudio(eAudio::BigBreak, 1.f, 0.5f, false);
        audio->PlayAudio(eAudio::Injury3, 1.f, 1.f, false);
        audio->PlayAudio(eAudio::CollectBonus, 1.f, false);
    }
    audio->PlayAudio(eAudio::Wind, 1.f, true);
    audio->ChangeAudioVolume(eAudio::Wind, 0.2f);
    audio->PlayAudio(eAudio::Crowd, 1.f, true);
    // Stopping the crowd also withdraws its waiting start, so only the wind is left to begin on
    // return.
    audio->StopAudio(eAudio::Crowd);
    EXPECT_LT(Listen(0.1f).rms, kSilent);
    EXPECT_FALSE(AnyPlaying());

    scene->BroadcastApplicationPause(false);
    for (eAudio quiet : {eAudio::BigBreak, eAudio::Injury3, eAudio::CollectBonus, eAudio::Crowd})
        EXPECT_FALSE(Src(quiet).isPlaying()) << static_cast<int>(quiet);
    // What played goes on from where it was held; the wind starts at its volume.
    EXPECT_TRUE(Src(eAudio::Weeee).isPlaying());
    // Only the 0.2 s heard before the pause count. The two 0.1 s listens during it must not move
    // the sound on, or it would stand near 0.4 s.
    EXPECT_NEAR(Src(eAudio::Weeee).time(), 0.2f, 0.02f);
    EXPECT_TRUE(Src(eAudio::Wind).isPlaying());
    EXPECT_FLOAT_EQ(Src(eAudio::Wind).volume(), 0.2f);
}
