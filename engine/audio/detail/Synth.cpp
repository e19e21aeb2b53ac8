/*
 * Sounds are computed one sample at a time: AddNote works out the envelope's level and the pitch,
 * reads the wave at a phase that runs from 0 to 1, filters the result and adds it to the buffer.
 * Make is a single such note in a zeroed buffer of just the right length, while a tune calls
 * AddNote many times on one buffer. Envelopes pass through Sanitized before lengths or levels are
 * taken from them. Nothing is kept between calls, and noise starts from the seed, so equal
 * parameters give equal samples.
 */
#include "engine/audio/detail/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Band-limits the jumps of square and saw waves, which would otherwise alias into a harsh
// whine at high pitches.
float PolyBlep(double t, double dt) {
    // `t` is the phase and `dt` the phase covered by one sample. The correction is not 0 only
    // within one sample of the wrap: it rises towards 1 just before it and is -1 at phase 0, so a
    // jump from -1 to 1 passes through 0.
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return float(t + t - t * t - 1);
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return float(t * t + t + t + 1);
    }
    return 0;
}

// Ignores hold and release, which the caller handles through the gate. Halfway through a decay to
// 0.6 the level is 0.8. An attack or decay of 0 fails its test, so it is never divided by.
float LevelAt(const Envelope& e, double t) {
    if (t < e.attack) return float(t / e.attack);
    t -= e.attack;
    if (t < e.decay) return float(1 - (1 - e.sustain) * (t / e.decay));
    return e.sustain;
}

Envelope Sanitized(Envelope e) {
    e.attack = std::max(0.0f, e.attack);
    e.decay = std::max(0.0f, e.decay);
    e.hold = std::max(0.0f, e.hold);
    e.release = std::max(0.0f, e.release);
    e.sustain = std::clamp(e.sustain, 0.0f, 1.0f);
    return e;
}
} // namespace

float Synth::Length(const SynthParams& params) {
    Envelope e = Sanitized(params.envelope);
    return e.attack + e.decay + e.hold + e.release;
}

std::shared_ptr<AudioClip> Synth::Make(const SynthParams& params, std::string name) {
    int64_t count = std::llround(double(Length(params)) * AudioClip::kSampleRate);
    std::vector<float> samples(size_t(std::max<int64_t>(count, 0)), 0.0f);
    Envelope e = Sanitized(params.envelope);
    // The gate covers all but the release, which AddNote puts after it, so the note fills the clip
    // exactly.
    Synth::AddNote(params, params.frequency, e.attack + e.decay + e.hold, 1.0f, samples.data(),
                   count, 0, false);
    return AudioClip::FromSamples(std::move(name), 1, std::move(samples));
}

void Synth::AddNote(const SynthParams& params, float frequency, float gateSeconds, float gain,
                    float* out, int64_t count, int64_t start, bool wrap) {
    if (count <= 0) return;
    const double rate = AudioClip::kSampleRate;
    const Envelope e = Sanitized(params.envelope);
    const double gate = std::max(0.0f, gateSeconds);
    // The release fades from the level reached at the gate, which may lie inside the attack: with
    // an attack of 0.01 and a gate of 0.005 seconds it starts at 0.5 and does not jump to the
    // sustain level.
    const double releaseFrom = LevelAt(e, gate);
    const int64_t length = std::llround((gate + e.release) * rate);
    const float minF = std::max(1.0f, params.minFrequency);
    // The upper limit is held to half the sample rate, the highest pitch samples can carry, and
    // never below minF, since std::clamp needs its bounds in order.
    const float maxF = std::max(minF, std::min(params.maxFrequency, float(rate / 2)));
    // A steady pitch keeps the `dt` computed before the loop and skips the costly exp2 for each
    // sample.
    const bool varies = params.sweep != 0 || !params.arpeggio.empty() || params.vibratoDepth != 0;
    // The share of the way the filter moves towards the new value at each sample. Without a
    // cut-off it is 1, which passes the wave unchanged.
    const double lowpassA =
        params.lowpass > 0 ? 1 - std::exp(-kTwoPi * double(params.lowpass) / rate) : 1;

    double phase = 0;
    double base = std::clamp(frequency, minF, maxF);
    double dt = base / rate;
    // The shifts and xors below turn 0 into 0 for ever, so a seed of 0 is replaced by 1.
    uint32_t noiseState = params.seed ? params.seed : 1;
    float noise = 0;
    int noiseIndex = -1;
    float filtered = 0;

    for (int64_t i = 0; i < length; ++i) {
        int64_t at = start + i;
        if (at >= count) {
            if (!wrap) break;
            // The remainder lets a tail longer than the clip go round more than once: with 1000
            // samples, position 2300 lands on 300.
            at %= count;
        }
        const double t = double(i) / rate;

        double level;
        if (t < gate)
            level = LevelAt(e, t);
        else
            level = e.release > 0 ? releaseFrom * (1 - (t - gate) / e.release) : 0;
        // The level is also 0 at the start of an attack and may be 0 while sustaining, so silence
        // ends the note only after the gate.
        if (level <= 0 && t >= gate) break;

        if (varies) {
            double semis = 0;
            if (!params.arpeggio.empty()) {
                // With 0.06 seconds per note, time 0.13 is in step 2, which in a list of two
                // offsets is the first again. A step time that is not positive stays on the first
                // offset.
                size_t step = params.arpeggioStep > 0 ? size_t(t / params.arpeggioStep) : 0;
                semis += params.arpeggio[step % params.arpeggio.size()];
            }
            if (params.vibratoDepth != 0)
                semis += params.vibratoDepth * std::sin(kTwoPi * params.vibratoRate * t);
            double f = frequency * std::exp2(params.sweep * t + semis / 12.0);
            dt = std::clamp(f, double(minF), double(maxF)) / rate;
        }

        float value = 0;
        switch (params.wave) {
        case Wave::Square: {
            // The limits leave both a high and a low part in each period, even after a long duty
            // sweep.
            double duty = std::clamp(double(params.duty) + params.dutySweep * t, 0.05, 0.95);
            value = phase < duty ? 1.0f : -1.0f;
            value += PolyBlep(phase, dt);
            // Shifts the phase so that the fall at `duty` lies at 0, where PolyBlep expects the
            // jump. It is subtracted because this edge goes down.
            value -= PolyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
            break;
        }
        case Wave::Saw:
            value = float(2 * phase - 1) - PolyBlep(phase, dt);
            break;
        case Wave::Sine:
            value = float(std::sin(kTwoPi * phase));
            break;
        case Wave::Triangle:
            value = float(4 * std::fabs(phase - 0.5) - 1);
            break;
        case Wave::Noise: {
            // A new random level 32 times a period: the frequency sets how bright it is.
            int index = int(phase * 32);
            if (index != noiseIndex) {
                noiseIndex = index;
                noiseState ^= noiseState << 13;
                noiseState ^= noiseState >> 17;
                noiseState ^= noiseState << 5;
                noise = float(noiseState) / 2147483648.0f - 1.0f;
            }
            value = noise;
            break;
        }
        }
        // The phase is summed up and not computed from the time, so a change of pitch bends the
        // wave without a break in it.
        phase += dt;
        if (phase >= 1) {
            phase -= std::floor(phase);
            noiseIndex = -1;
        }
        filtered += float(lowpassA) * (value - filtered);
        out[at] += filtered * float(level) * params.volume * gain;
    }
}

} // namespace engine
