#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Wave { Square, Saw, Sine, Triangle, Noise };

// Level over time: up to full in `attack`, down to `sustain` in `decay`, held at it for
// `hold`, then down to silence in `release` (seconds; sustain is a level 0..1).
struct Envelope {
    float attack = 0.01f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float hold = 0.1f;
    float release = 0.1f;
};

// The few numbers a built-in sound is made from (the sound bank's "synth" entries, see
// docs/sound-format.md). The pitch of one moment is
//   frequency * 2^(sweep * t) * 2^((arpeggio note + vibrato) / 12)
// clamped to [minFrequency, maxFrequency].
struct SynthParams {
    Wave wave = Wave::Square;
    float frequency = 440; // Hz at the start
    float sweep = 0;       // octaves per second (negative falls)
    float minFrequency = 20;
    float maxFrequency = 20000;
    float duty = 0.5f;   // square waves: the high part of a period, 0.05..0.95
    float dutySweep = 0; // per second
    Envelope envelope;
    std::vector<float> arpeggio; // semitone offsets, cycled
    float arpeggioStep = 0.06f;  // seconds per arpeggio note
    float vibratoDepth = 0;      // semitones either way
    float vibratoRate = 6;       // Hz
    float lowpass = 0;           // cut-off in Hz; 0 = none
    float volume = 0.5f;
    uint32_t seed = 1; // noise: the same sound on every run
};

class Synth {
public:
    // Attack + decay + hold + release.
    static float Length(const SynthParams& params);
    // A mono clip of exactly Length() seconds (rounded to a sample).
    static std::shared_ptr<AudioClip> Make(const SynthParams& params, std::string name);
    // Adds one note into `out` (mono, `count` samples) from sample `start`: the envelope runs
    // attack and decay, holds the sustain level until `gateSeconds`, then releases. Samples
    // past the end wrap to the start when `wrap` (a looping clip), else they are dropped.
    static void AddNote(const SynthParams& params, float frequency, float gateSeconds, float gain,
                        float* out, int64_t count, int64_t start, bool wrap);
};

} // namespace engine
