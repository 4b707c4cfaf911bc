/*
 * Plays generated sine tones through AudioSource and judges the result by the mixed sound itself,
 * its loudness (rms) and its zero crossings, as well as by the source's own state. With the manual
 * output the sound moves on as a test calls Listen, so positions and clip ends follow from the
 * seconds listened to. The silent output is tested apart, driven by scene frames. The device and
 * the listener volume are shared by all sources, so the fixture sets them up before each test and
 * puts them back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioTestSupport.h"

using namespace ts;
using namespace ts::test;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        AudioListener::SetVolume(1);
        ASSERT_TRUE(AudioDevice::Open(AudioDevice::Output::Manual));
        // The scene owns the source; this pointer is good until TearDown resets the scene.
        source = &scene->Create("Speaker").Add<AudioSource>();
        source->SetClip(SineClip(440, 1.f));
    }
    void TearDown() override {
        // The scene goes first, so that the source is destroyed while the device is still open.
        // This is why the scene is held by pointer and not as a plain member.
        scene.reset();
        AudioDevice::Close();
        AudioListener::SetVolume(1);
    }
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, TheMixIsSilentUntilPlayLoudWhilePlayingAndSilentAfterStop) {
    EXPECT_LT(Listen(0.05f).rms, kSilent);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Heard h = Listen(0.1f);
    EXPECT_GT(h.rms, 0.2f);
    // A 440 Hz tone crosses zero 880 times a second.
    EXPECT_NEAR(h.crossingsPerSecond, 880.f, 40.f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(Listen(0.05f).rms, kSilent);
}

TEST_F(AudioSourceTest, TheListenerVolumeMutesAndUnmutesWhatIsAlreadyPlaying) {
    source->SetLoop(true);
    source->Play();
    Listen(0.05f);
    AudioListener::SetVolume(0);
    Listen(0.01f);  // one mixing period, in which the output fades rather than click
    EXPECT_LT(Listen(0.1f).rms, kSilent);
    // Muting is not stopping: the source plays on unheard, so raising the volume brings it back
    // without another Play.
    EXPECT_TRUE(source->isPlaying());
    AudioListener::SetVolume(1);
    Listen(0.01f);
    EXPECT_GT(Listen(0.1f).rms, 0.2f);
}

TEST_F(AudioSourceTest, PitchAndVolumeChangeWhatIsHeard) {
    source->Play();
    float full = Listen(0.1f).rms;
    source->SetVolume(0.5f);
    source->SetPitch(2.f);
    Listen(0.05f);  // the mixer glides to a new gain rather than jump (a jump would click)
    Heard h = Listen(0.1f);
    EXPECT_NEAR(h.rms / full, 0.5f, 0.05f);
    // Double pitch turns 440 Hz into 880 Hz, which crosses zero 1760 times a second.
    EXPECT_NEAR(h.crossingsPerSecond, 1760.f, 60.f);
}

TEST_F(AudioSourceTest, AOneShotEndsOnItsOwnAndALoopGoesOn) {
    source->SetClip(SineClip(440, 0.1f));
    source->Play();
    Listen(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(Listen(0.05f).rms, kSilent);

    source->SetLoop(true);
    source->Play();
    // Three and a half lengths of the 0.1 s clip, so it must have wrapped several times to be
    // heard still.
    Listen(0.35f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(Listen(0.05f).rms, 0.2f);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndPauseHoldsThePlace) {
    source->Play();
    Listen(0.5f);
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    source->Play();
    // Play on a source that is already playing goes back to the start and does not carry on from
    // 0.5 s.
    EXPECT_LT(source->time(), 0.02f);
    Listen(0.3f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_LT(Listen(0.1f).rms, kSilent);
    source->UnPause();
    // The 0.1 s listened to during the pause must not count: the place is still 0.3 s, not 0.4 s.
    EXPECT_NEAR(source->time(), 0.3f, 0.02f);
    EXPECT_GT(Listen(0.05f).rms, 0.2f);
}

TEST_F(AudioSourceTest, ASourceOutlivesAChangeOfOutputWithItsSettings) {
    source->SetVolume(0.25f);
    source->SetLoop(true);
    source->Play();
    Listen(0.05f);
    float before = Listen(0.1f).rms;
    // Opening the device again stops what was playing, but the source stays usable. Volume and
    // loop are deliberately not set again below, so the equal loudness shows that the volume was
    // kept.
    ASSERT_TRUE(AudioDevice::Open(AudioDevice::Output::Manual));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(Listen(0.05f).rms, kSilent);
    source->Play();
    Listen(0.35f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(Listen(0.1f).rms, before, before * 0.05f);
}

TEST(AudioSilentOutputTest, TheSilentOutputKeepsTimeWithTheFrames) {
    Time::Reset();
    ASSERT_TRUE(AudioDevice::Open(AudioDevice::Output::Silent));
    {
        Scene scene;
        auto& s = scene.Create("Speaker").Add<AudioSource>();
        s.SetClip(SineClip(440, 0.2f));
        s.Play();
        // Nothing calls Listen here; the frames alone move playback on. After 0.1 s the 0.2 s clip
        // is half way, and after 0.25 s it is over.
        scene.Frame(0.1f);
        EXPECT_TRUE(s.isPlaying());
        scene.Frame(0.15f);
        EXPECT_FALSE(s.isPlaying());
    }
    AudioDevice::Close();
}

TEST(AudioClipTest, SamplesAreKeptInRangeAndTheLengthFollowsTheRate) {
    AudioClip clip("odd", 8000, {0.5f, 2.f, -3.f, std::nanf("")});
    // Values beyond the range are clamped to 1 or -1 and a NaN becomes silence. No sample is
    // dropped, so the length still counts all four.
    EXPECT_EQ(clip.samples(), (std::vector<float>{0.5f, 1.f, -1.f, 0.f}));
    EXPECT_FLOAT_EQ(clip.length(), 4.f / 8000.f);
}
