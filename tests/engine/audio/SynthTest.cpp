/*
 * Measures rendered sound instead of comparing it with stored samples: upward zero crossings give
 * the pitch, and the root mean square over a time window gives the loudness. The synth tests start
 * from Tone, change some of its parameters and look at windows where the expected value is known.
 * The music tests put such tones into tracks of step text and check length, holds, rests, release
 * tails and the report of a bad step.
 */
#include "engine/audio/detail/Synth.h"
#include "engine/audio/detail/MusicPattern.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Upward zero crossings per second in [from, to) seconds: the pitch of a clean wave.
double CrossingsPerSecond(const AudioClip& clip, double from, double to) {
    int64_t a = int64_t(from * AudioClip::kSampleRate), b = int64_t(to * AudioClip::kSampleRate);
    int n = 0;
    // Starts at a + 1 so that the pair i - 1, i stays inside the window. Only whole crossings
    // count, so a 0.1 s window resolves no finer than 1 / 0.1 = 10 Hz; short windows need wide
    // tolerances.
    for (int64_t i = a + 1; i < b; ++i)
        n += clip.Samples()[i - 1] < 0 && clip.Samples()[i] >= 0;
    return n / (to - from);
}

// Square root of the mean squared sample: a square wave of level 0.5 gives about 0.5, a sine of
// that height about 0.35. The window must hold at least one frame, or the mean divides by zero.
double Rms(const AudioClip& clip, double from, double to) {
    int64_t a = int64_t(from * AudioClip::kSampleRate), b = int64_t(to * AudioClip::kSampleRate);
    double sum = 0;
    for (int64_t i = a; i < b; ++i)
        sum += double(clip.Samples()[i]) * clip.Samples()[i];
    return std::sqrt(sum / double(b - a));
}

SynthParams Tone(Wave wave, float frequency = 440) {
    SynthParams p;
    p.wave = wave;
    p.frequency = frequency;
    // Attack, decay, sustain level, hold and release. The third is a level and not a time, so the
    // tone lasts 0.01 + 0.05 + 0.2 + 0.1 = 0.36 s.
    p.envelope = {0.01f, 0.05f, 0.5f, 0.2f, 0.1f};
    return p;
}

TEST(SynthTest, EveryWaveHasTheEnvelopesLengthAndIsNotSilent) {
    for (Wave wave : {Wave::Square, Wave::Saw, Wave::Sine, Wave::Triangle, Wave::Noise}) {
        auto clip = Synth::Make(Tone(wave), "tone");
        ASSERT_TRUE(clip);
        SCOPED_TRACE(int(wave));
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frames(), std::lround(0.36 * AudioClip::kSampleRate));
        EXPECT_NEAR(clip->Length(), Synth::Length(Tone(wave)), 1e-4);
        EXPECT_GT(Rms(*clip, 0.1, 0.2), 0.05);
        EXPECT_LE(clip->Peak(), 0.6f); // volume 0.5, plus a little band-limiting overshoot
        // The release ends in silence.
        EXPECT_LT(std::fabs(clip->Samples()[clip->Frames() - 1]), 0.01f);
    }
}

TEST(SynthTest, EnvelopeShapesTheLevel) {
    // The RMS of a square wave is about its level, so each window reads the envelope directly. The
    // rise ends at 0.1 s, the decay at 0.2, the hold at 0.3 and the release at 0.4.
    SynthParams p = Tone(Wave::Square);
    p.envelope = {0.1f, 0.1f, 0.25f, 0.1f, 0.1f};
    auto clip = Synth::Make(p, "env");
    EXPECT_LT(Rms(*clip, 0.0, 0.02), 0.07);           // rising: at most a fifth of the way up
    EXPECT_GT(Rms(*clip, 0.09, 0.11), 0.4);           // at the top
    EXPECT_NEAR(Rms(*clip, 0.21, 0.29), 0.125, 0.02); // sustain 0.25 x volume 0.5
    EXPECT_LT(Rms(*clip, 0.38, 0.4), 0.03);           // released
}

TEST(SynthTest, PitchFollowsFrequencySweepArpeggioAndVibrato) {
    SynthParams plain = Tone(Wave::Sine, 400);
    plain.envelope = {0, 0, 1, 1, 0};
    auto clip = Synth::Make(plain, "plain");
    EXPECT_NEAR(CrossingsPerSecond(*clip, 0.1, 0.9), 400, 3);

    SynthParams sweep = plain;
    sweep.sweep = 1; // an octave up per second
    clip = Synth::Make(sweep, "sweep");
    // The expected values are the pitch at the middle of each window: 400 x 2^0.05 is about 414
    // Hz, 400 x 2^0.95 about 773 Hz.
    EXPECT_NEAR(CrossingsPerSecond(*clip, 0.0, 0.1), 400 * std::exp2(0.05), 12);
    EXPECT_NEAR(CrossingsPerSecond(*clip, 0.9, 1.0), 400 * std::exp2(0.95), 20);

    SynthParams arp = plain;
    // Offsets in semitones, taken in turn for 0.25 s each: 12 doubles 400 to 800, and the third
    // step is back at the first entry.
    arp.arpeggio = {0, 12};
    arp.arpeggioStep = 0.25f;
    clip = Synth::Make(arp, "arp");
    EXPECT_NEAR(CrossingsPerSecond(*clip, 0.0, 0.25), 400, 8);
    EXPECT_NEAR(CrossingsPerSecond(*clip, 0.25, 0.5), 800, 8);
    EXPECT_NEAR(CrossingsPerSecond(*clip, 0.5, 0.75), 400, 8);

    SynthParams vibrato = plain;
    vibrato.vibratoDepth = 2;
    vibrato.vibratoRate = 2; // up for the first quarter second, down for the third
    clip = Synth::Make(vibrato, "vibrato");
    // One cycle takes 1 / 2 = 0.5 s. The windows stay clear of 0, 0.25 and 0.5 s, where the pitch
    // passes through 400 again.
    EXPECT_GT(CrossingsPerSecond(*clip, 0.05, 0.2), 420);
    EXPECT_LT(CrossingsPerSecond(*clip, 0.3, 0.45), 380);

    SynthParams clamped = sweep;
    clamped.sweep = -20; // falls straight to the floor
    clamped.minFrequency = 100;
    // From 400 to 100 Hz is two octaves, which take 0.1 s at 20 octaves a second, so from 0.5 s on
    // the pitch sits on the floor.
    clip = Synth::Make(clamped, "floor");
    EXPECT_NEAR(CrossingsPerSecond(*clip, 0.5, 1.0), 100, 3);
}

TEST(SynthTest, NoiseRepeatsForItsSeedAndDiffersForAnother) {
    SynthParams p = Tone(Wave::Noise, 2000);
    auto a = Synth::Make(p, "a"), b = Synth::Make(p, "b");
    p.seed = 7;
    auto c = Synth::Make(p, "c");
    int same = 0, differ = 0;
    for (int64_t i = 0; i < a->Frames(); ++i) {
        same += a->Samples()[i] == b->Samples()[i];
        differ += a->Samples()[i] != c->Samples()[i];
    }
    EXPECT_EQ(same, a->Frames());
    EXPECT_GT(differ, a->Frames() / 2);
}

TEST(SynthTest, DutyChangesTheSquaresShape) {
    SynthParams p = Tone(Wave::Square, 100);
    p.envelope = {0, 0, 1, 0.5f, 0};
    p.duty = 0.25f;
    auto clip = Synth::Make(p, "duty");
    int high = 0;
    for (int64_t i = 0; i < clip->Frames(); ++i)
        high += clip->Samples()[i] > 0;
    EXPECT_NEAR(double(high) / double(clip->Frames()), 0.25, 0.02);
}

TEST(MusicTest, NoteNames) {
    struct Case {
        const char* name;
        float hz;
    } cases[] = {{"A4", 440},      {"C4", 261.63f}, {"a4", 440},      {"A#4", 466.16f},
                 {"Bb4", 466.16f}, {"C-1", 8.18f},  {"G9", 12543.85f}};
    for (const Case& c : cases) {
        float hz = 0;
        EXPECT_TRUE(Music::NoteFrequency(c.name, hz)) << c.name;
        EXPECT_NEAR(hz, c.hz, 0.01) << c.name;
    }
    for (const char* bad : {"", "H4", "A", "A44", "#4", "A#", "4A", "Ax"}) {
        float hz = 0;
        EXPECT_FALSE(Music::NoteFrequency(bad, hz)) << bad;
    }
}

MusicPattern Tune() {
    MusicPattern m;
    m.bpm = 120;
    m.stepsPerBeat = 4; // 0.125 s a step
    MusicTrack lead;
    lead.instrument = Tone(Wave::Sine);
    lead.instrument.envelope = {0.005f, 0, 1, 0, 0.05f};
    // Twelve steps: a dash holds the note before it, a dot is a rest, and the bars take no time.
    lead.notes = "A4 - - - | . . . . | A5 . . .";
    MusicTrack bass;
    bass.instrument = Tone(Wave::Triangle);
    bass.notes = "A2 ."; // repeats to fill the tune
    m.tracks = {lead, bass};
    return m;
}

TEST(MusicTest, ATuneLastsItsLongestPatternTimesRepeatAndPlaysItsNotes) {
    MusicPattern m = Tune();
    auto clip = Music::Make(m, "tune");
    ASSERT_TRUE(clip);
    // The 12 steps of the lead set the length, 1.5 s; the two-step bass is repeated under them and
    // its release adds nothing.
    EXPECT_EQ(clip->Frames(), std::lround(12 * 0.125 * AudioClip::kSampleRate));
    m.repeat = 2;
    EXPECT_NEAR(Music::Length(m), 3.0f, 1e-5);
    EXPECT_EQ(Music::Make(m, "twice")->Frames(), 2 * clip->Frames());

    // Only the lead: the held note sounds through its holds, the rest is silent.
    MusicPattern lead = Tune();
    lead.tracks.pop_back();
    clip = Music::Make(lead, "lead");
    EXPECT_GT(Rms(*clip, 0.05, 0.45), 0.2);
    // The rest begins at 0.5 s, but the release of the held note runs 0.05 s into it, so the
    // window opens at 0.6.
    EXPECT_LT(Rms(*clip, 0.6, 0.95), 0.01);
    EXPECT_NEAR(CrossingsPerSecond(*clip, 1.0, 1.12), 880, 30);
}

TEST(MusicTest, ALoopingTuneWrapsItsLastTailToTheStartAndAnEndingOneGrows) {
    MusicPattern m;
    MusicTrack t;
    t.instrument = Tone(Wave::Sine);
    t.instrument.envelope = {0, 0, 1, 0, 0.1f};
    t.notes = ". . . A4";
    m.tracks = {t};
    auto looping = Music::Make(m, "loop");
    // The note fills the last step, so its 0.1 s release has no room left and is mixed in at the
    // front. Without looping the clip gets 4410 more frames for it and the front stays silent.
    EXPECT_GT(Rms(*looping, 0.0, 0.05), 0.05); // the last note's release, heard at the start
    m.loop = false;
    auto ending = Music::Make(m, "end");
    EXPECT_EQ(ending->Frames(), looping->Frames() + std::lround(0.1 * AudioClip::kSampleRate));
    EXPECT_LT(Rms(*ending, 0.0, 0.05), 1e-6);
}

TEST(MusicTest, AnUnknownStepIsLoggedAndPlaysAsSilence) {
    MusicPattern m;
    MusicTrack t;
    t.notes = "C4 Q9 C4";
    m.tracks = {t};
    Log::BeginCapture();
    auto clip = Music::Make(m, "typo");
    std::string log = Log::EndCapture();
    EXPECT_NE(log.find("typo"), std::string::npos);
    EXPECT_NE(log.find("Q9"), std::string::npos);
    // The bad step keeps its time slot, so the notes after it stay in place.
    EXPECT_EQ(clip->Frames(), std::lround(3 * 0.125 * AudioClip::kSampleRate));
}

} // namespace
