/*
 * Checks how a mixer turns voices into stereo samples. Each test builds its own Mixer, starts
 * clips under owner ids and moves time forward only by rendering, so positions and ends are frame
 * counts at 44100 frames a second. Clips of constant level make the sum of the voices readable in
 * a single sample. Where the samples do not matter, a null buffer is rendered just to let time
 * pass.
 */
#include "engine/audio/detail/Mixer.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using audio_test::Constant;

namespace {

constexpr Mixer::Owner kA = 1, kB = 2;

// Renders `frames` and returns the left channel.
std::vector<float> Left(Mixer& mixer, int frames) {
    // Output is interleaved stereo, two floats a frame, so 10 frames need 20 floats and the left
    // samples sit at the even indexes.
    std::vector<float> out(size_t(frames) * 2);
    mixer.Render(out.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        left[size_t(i)] = out[size_t(i) * 2];
    return left;
}

TEST(MixerTest, OneShotsOverlapAndEachEndsOnItsOwn) {
    Mixer mixer;
    auto longClip = Constant(0.25f, 0.01f); // 441 frames
    auto shortClip = Constant(0.25f, 0.005f);
    mixer.Start(kA, longClip.get(), false, {}, 1);
    mixer.Start(kA, shortClip.get(), false, {}, 0.5f); // volume scale
    // Rendering 441 frames reaches exactly the end of the long clip, so both voices must be gone
    // afterwards. The short one covers about 220 frames, well before index 300.
    auto out = Left(mixer, 441);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.125f);
    EXPECT_FLOAT_EQ(out[300], 0.25f); // the short one is over
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_FALSE(mixer.IsPlaying(kA));
}

TEST(MixerTest, PitchIsPlaybackSpeed) {
    // Samples 0, 1, 2, ...: the output shows which clip frame plays when.
    std::vector<float> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i) / 1000.0f;
    auto clip = AudioClip::FromSamples("ramp", 1, ramp);
    struct Case {
        float pitch;
        int framesToEnd;
    } cases[] = {{1, 1000}, {2, 500}, {0.5f, 2000}};
    for (const Case& c : cases) {
        Mixer mixer;
        mixer.Start(kA, clip.get(), true, {1, c.pitch});
        auto out = Left(mixer, 10);
        EXPECT_NEAR(out[4], 4 * c.pitch / 1000.0f, 1e-6) << "pitch " << c.pitch;
        // With the 10 frames already rendered this stops one frame before the end, and the next 2
        // frames step past it. At pitch 2: 10 + 489 = 499 of 500 frames, then 501.
        mixer.Render(nullptr, c.framesToEnd - 11);
        EXPECT_TRUE(mixer.IsPlaying(kA)) << "pitch " << c.pitch;
        mixer.Render(nullptr, 2);
        EXPECT_FALSE(mixer.IsPlaying(kA)) << "pitch " << c.pitch;
    }
}

TEST(MixerTest, DelayedStartIsSilentThenSoundsToTheSample) {
    Mixer mixer;
    auto clip = Constant(0.5f, 0.01f);
    mixer.Start(kA, clip.get(), true, {}, 1, 0, 100);
    EXPECT_TRUE(mixer.IsPlaying(kA)); // waiting counts as playing
    EXPECT_EQ(mixer.MainPosition(kA), 0);
    auto out = Left(mixer, 200);
    EXPECT_EQ(out[99], 0.0f);
    EXPECT_FLOAT_EQ(out[100], 0.5f);
    EXPECT_DOUBLE_EQ(mixer.MainPosition(kA), 100);
}

TEST(MixerTest, LoopWrapsAndALoopSwitchedOffEndsAtTheClipEnd) {
    Mixer mixer;
    auto clip = Constant(0.5f, 0.001f); // 44 frames
    mixer.Start(kA, clip.get(), true, {1, 1, true});
    // 445 frames over a 44-frame loop leave 445 - 440 = 5. With looping off, 38 more reach frame
    // 43, still inside the clip, and one more reaches 44, its end.
    mixer.Render(nullptr, 44 * 10 + 5);
    EXPECT_TRUE(mixer.IsPlaying(kA));
    EXPECT_DOUBLE_EQ(mixer.MainPosition(kA), 5);
    mixer.SetParams(kA, {1, 1, false});
    mixer.Render(nullptr, 38);
    EXPECT_TRUE(mixer.IsPlaying(kA));
    mixer.Render(nullptr, 1);
    EXPECT_FALSE(mixer.IsPlaying(kA));
}

TEST(MixerTest, PauseHoldsPositionForOneOwnerOrForAll) {
    Mixer mixer;
    auto clip = Constant(0.5f, 0.01f);
    mixer.Start(kA, clip.get(), true, {});
    mixer.Start(kB, clip.get(), true, {});
    mixer.Render(nullptr, 10);
    mixer.SetPaused(kA, true);
    auto out = Left(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 0.5f); // only B sounds
    EXPECT_FALSE(mixer.IsPlaying(kA));
    // A paused owner does not count as playing yet keeps its voice, which holds at frame 10 while
    // B moves on to 20.
    EXPECT_TRUE(mixer.HasVoices(kA));
    EXPECT_DOUBLE_EQ(mixer.MainPosition(kA), 10);
    EXPECT_DOUBLE_EQ(mixer.MainPosition(kB), 20);

    mixer.SetPaused(true); // the application went to the background
    out = Left(mixer, 10);
    EXPECT_EQ(out[5], 0.0f);
    EXPECT_DOUBLE_EQ(mixer.MainPosition(kB), 20);
    mixer.SetPaused(false);
    mixer.SetPaused(kA, false);
    out = Left(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST(MixerTest, VolumeAndMuteScaleButMuteKeepsTime) {
    Mixer mixer;
    auto clip = Constant(0.5f, 0.01f);
    mixer.Start(kA, clip.get(), true, {0.5f});
    EXPECT_FLOAT_EQ(Left(mixer, 1)[0], 0.25f);
    mixer.SetParams(kA, {1, 1, false, true});
    EXPECT_EQ(Left(mixer, 1)[0], 0.0f);
    // Two one-frame renders have passed, the second of them muted, so a muted voice still
    // advances.
    EXPECT_DOUBLE_EQ(mixer.MainPosition(kA), 2);
    mixer.SetMasterVolume(0.5f);
    // The params are replaced whole, so leaving out the mute flag turns it off: 0.5 x 1 x master
    // 0.5 = 0.25.
    mixer.SetParams(kA, {1, 1});
    EXPECT_FLOAT_EQ(Left(mixer, 1)[0], 0.25f);
}

TEST(MixerTest, AFullMixerGivesTheOldestOneShotsPlaceButNeverAMainVoice) {
    Mixer mixer;
    auto clip = Constant(0.1f, 1.0f);
    for (int i = 0; i < Mixer::kMaxVoices; ++i)
        ASSERT_GE(mixer.Start(Mixer::Owner(100 + i), clip.get(), false, {}), 0);
    // Nothing has been rendered, so no voice has ended by itself and room can come only from
    // dropping a one-shot.
    int taken = mixer.Start(kA, clip.get(), true, {});
    ASSERT_GE(taken, 0);
    EXPECT_FALSE(mixer.HasVoices(100)); // the oldest one-shot made room
    EXPECT_TRUE(mixer.HasVoices(101));

    Mixer mains;
    for (int i = 0; i < Mixer::kMaxVoices; ++i)
        ASSERT_GE(mains.Start(Mixer::Owner(100 + i), clip.get(), true, {}), 0);
    EXPECT_EQ(mains.Start(kA, clip.get(), false, {}), -1);
    EXPECT_TRUE(mains.HasVoices(100));
}

TEST(MixerTest, OutputIsClampedAndBadNumbersAreTamed) {
    Mixer mixer;
    auto loud = Constant(0.9f, 0.01f);
    mixer.Start(kA, loud.get(), false, {});
    mixer.Start(kA, loud.get(), false, {});
    // 0.9 + 0.9 = 1.8 is cut to 1.
    EXPECT_FLOAT_EQ(Left(mixer, 1)[0], 1.0f);

    Mixer odd;
    odd.Start(kA, loud.get(), true, {std::nanf(""), -3});
    auto out = Left(odd, 4);
    EXPECT_EQ(out[0], 0.0f);                   // NaN volume: silent
    EXPECT_DOUBLE_EQ(odd.MainPosition(kA), 0); // negative pitch: held
    EXPECT_TRUE(odd.IsPlaying(kA));
}

} // namespace
