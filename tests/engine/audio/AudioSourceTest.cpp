/*
 * Drives AudioSource components through the engine fixture and checks what a script would see:
 * playing and paused state, playback time, live voice counts and the mix written to disk. The
 * fixture tests mostly give a source a constant-level clip of known length, then step time with
 * Seconds or Frames, so that positions can be worked out by simple sums. Two tests leave that
 * pattern: the device test polls against the wall clock because the audio thread moves the sound
 * on, and the focus test builds its own engine on a manual clock.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include "AudioTestSupport.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

using namespace engine;
using audio_test::Constant;

namespace {

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    AudioSource* MakeSource(const char* name = "speaker") {
        GameObject* go = GameObject::Create(name);
        return go->AddComponent<AudioSource>();
    }
};

TEST_F(AudioSourceTest, IsPlayingThroughADelayedStartAndUntilTheClipEnds) {
    AudioSource* source = MakeSource();
    // The 0.3 s delay and the 0.2 s clip end together at 0.5 s. The checks fall at 0.25 s
    // (waiting), 0.45 s (0.15 s into the clip) and 0.55 s (over).
    source->clip = Constant(0.5f, 0.2f);
    source->PlayDelayed(0.3f);
    EXPECT_TRUE(source->IsPlaying());
    Seconds(0.25);
    EXPECT_TRUE(source->IsPlaying()); // still waiting
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0);
    Seconds(0.2);
    EXPECT_TRUE(source->IsPlaying()); // sounding
    EXPECT_NEAR(source->PlaybackTime(), 0.15f, 0.02f);
    Seconds(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapOnOneSourceAndStopEndsThemAll) {
    AudioSource* source = MakeSource();
    auto shot = Constant(0.5f, 0.5f);
    source->PlayOneShot(shot);
    Frames(3);
    source->PlayOneShot(shot, 0.5f);
    source->PlayOneShot(nullptr); // nothing to play: ignored
    // The count is two only if the first shot still sounds after three frames and the null shot
    // took no voice.
    EXPECT_EQ(AudioSystem::Get()->ActiveVoices(), 2);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    // No time is stepped after Stop, so both shots must be gone as soon as it returns.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioSystem::Get()->ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, OneShotsAloneKeepASourcePlayingUntilTheLastEnds) {
    AudioSource* source = MakeSource();
    source->PlayOneShot(Constant(0.5f, 0.1f));
    Seconds(0.05);
    source->PlayOneShot(Constant(0.5f, 0.1f));
    // The first shot covers 0 to 0.1 s and the second 0.05 to 0.15 s. This step lands at 0.125 s,
    // between the two ends, and the next one at 0.175 s, past both.
    Seconds(0.075);
    EXPECT_TRUE(source->IsPlaying()); // the first is over, the second is not
    Seconds(0.05);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource* source = MakeSource();
    source->clip = Constant(0.5f, 1.0f);
    source->Play();
    Seconds(0.25);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    float held = source->PlaybackTime();
    // One second is longer than the 0.75 s left in the clip, so a source that kept moving would
    // have run out instead of holding its place.
    Seconds(1);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), held);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Seconds(0.5);
    EXPECT_NEAR(source->PlaybackTime(), held + 0.5f, 0.02f);
    source->Play(); // restarts
    // No time passes between Play and this check, so a position near zero can only come from the
    // restart.
    EXPECT_LT(source->PlaybackTime(), 0.01f);
}

TEST_F(AudioSourceTest, PitchChangesPlaybackSpeedWhilePlaying) {
    AudioSource* source = MakeSource();
    source->clip = Constant(0.5f, 2.0f);
    source->Play();
    Seconds(0.5);
    EXPECT_NEAR(source->PlaybackTime(), 0.5f, 0.02f);
    source->pitch = 2; // a fan spinning up
    // Half a second at pitch 2 covers a full second of clip: 0.5 + 1.0 = 1.5. The 2 s clip is long
    // enough that its end does not interfere.
    Seconds(0.5);
    EXPECT_NEAR(source->PlaybackTime(), 1.5f, 0.04f);
    source->pitch = 0; // stopped fan: held, silent, still "playing"
    Seconds(0.5);
    EXPECT_NEAR(source->PlaybackTime(), 1.5f, 0.04f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlaybackTimeSetWhileStoppedIsWhereTheNextPlayStarts) {
    AudioSource* source = MakeSource();
    source->clip = Constant(0.5f, 2.0f);
    source->SetPlaybackTime(1.5f);
    source->Play();
    EXPECT_NEAR(source->PlaybackTime(), 1.5f, 0.001f);
    source->SetPlaybackTime(0.25f); // while playing: a jump
    // From the jump the expected place is 0.25 + 0.25 = 0.5 s; had the jump been ignored, it would
    // be 1.75 s.
    Seconds(0.25);
    EXPECT_NEAR(source->PlaybackTime(), 0.5f, 0.02f);
}

TEST_F(AudioSourceTest, PlaysOnActivationWhenAskedAndStopsWhenSwitchedOff) {
    GameObject* go = GameObject::Create("hum");
    // The object is switched off before the component is added, so that clip, loop and playOnAwake
    // are all set by the time it is first activated.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = Constant(0.5f, 1.0f);
    source->loop = true;
    source->playOnAwake = true;
    EXPECT_FALSE(source->IsPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    go->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // The object goes back on first, so that what follows depends on the component's own enabled
    // flag and not on the object's state.
    go->SetActive(true);
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());

    Log::BeginCapture();
    source->Play(); // a disabled source does not play
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NE(Log::EndCapture().find("disabled audio source"), std::string::npos);
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceSilencesIt) {
    AudioSource* source = MakeSource();
    source->clip = Constant(0.5f, 1.0f);
    source->Play();
    // Adds a one-shot beside the main clip, so the final count covers both kinds of voice.
    source->PlayOneShot(source->clip);
    Destroy(source->gameObject);
    Frame();
    EXPECT_EQ(AudioSystem::Get()->ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, ApplicationPauseHoldsEverySound) {
    AudioSource* source = MakeSource();
    source->clip = Constant(0.5f, 1.0f);
    source->Play();
    Seconds(0.25);
    AudioSystem::Get()->SetApplicationPaused(true);
    // Only 0.75 s of clip remain, so a mix that ran on through this second would have finished it.
    // After the pause the position goes on from 0.25 to 0.5 s.
    Seconds(1);
    EXPECT_NEAR(source->PlaybackTime(), 0.25f, 0.02f);
    AudioSystem::Get()->SetApplicationPaused(false);
    Seconds(0.25);
    EXPECT_NEAR(source->PlaybackTime(), 0.5f, 0.02f);
}

TEST_F(AudioSourceTest, SoundFollowsRealTimeNotTheTimeScale) {
    AudioSource* source = MakeSource();
    source->clip = Constant(0.5f, 1.0f);
    source->Play();
    Time::SetTimeScale(0); // a panel stopped the game
    Seconds(0.5);
    EXPECT_NEAR(source->PlaybackTime(), 0.5f, 0.02f);
    // The time scale is set through a static call, so it goes back to normal speed before other
    // tests run.
    Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, AHeadlessRunWritesItsMixAsAWavFile) {
    audio_test::ScratchDir dir;
    std::string file = dir.File("mix.wav");
    // The file is set before anything plays and closed before it is read back. The half-second
    // shot must therefore be followed by half a second of written silence, giving a full second.
    ASSERT_TRUE(AudioSystem::Get()->SetOutputFile(file));
    AudioSource* source = MakeSource();
    source->PlayOneShot(Constant(0.5f, 0.5f));
    Seconds(1);
    AudioSystem::Get()->CloseOutputFile();

    auto written = AudioClip::FromWavFile(file);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->Channels(), 2);
    EXPECT_NEAR(written->Length(), 1.0f, 0.001f);
    const float* s = written->Samples();
    // The file is interleaved stereo, so a frame number is doubled to reach its left sample: 0.25
    // s is frame 11025, sample 22050. The second reading, at 0.75 s, lies after the shot and must
    // be exactly zero.
    EXPECT_NEAR(s[2 * audio_test::FramesOf(0.25)], 0.5f, 0.001f);
    EXPECT_EQ(s[2 * audio_test::FramesOf(0.75)], 0.0f);
}

TEST_F(AudioSourceTest, WithADeviceTheCallbackPlaysTheSourcesToTheEnd) {
    AudioSystem* system = AudioSystem::Get();
    // A machine without a usable audio driver skips the test instead of failing it.
    if (!system->OpenDevice()) GTEST_SKIP() << "no audio driver here";
    AudioSource* source = MakeSource();
    source->clip = Constant(0.5f, 0.05f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The device's own thread moves it on, whatever the frames do.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The clip lasts 0.05 s; the ten-second limit turns a callback that never runs into a failed
    // check instead of a hang.
    while (source->IsPlaying() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(source->IsPlaying());
    system->CloseDevice();
}

} // namespace

namespace {

// The window losing focus or being minimised silences the game until both are undone.
TEST(AudioSystemFocus, FocusLossAndMinimisingPauseTheMixTogether) {
    // The clock is declared before the engine that points to it, so it is destroyed after it.
    engine::ManualClock clock;
    engine::Engine engine(&clock);
    auto* audio = engine::AudioSystem::Get();
    ASSERT_NE(audio, nullptr);
    engine.SendApplicationFocus(false);
    EXPECT_TRUE(audio->ApplicationPaused());
    engine.SendApplicationPause(true);
    // Focus returns while the window is still minimised. Losing focus and being minimised must
    // count as separate causes: a single flag written by both events would resume the sound here.
    engine.SendApplicationFocus(true);
    EXPECT_TRUE(audio->ApplicationPaused()) << "still minimised";
    engine.SendApplicationPause(false);
    EXPECT_FALSE(audio->ApplicationPaused());
}

} // namespace
