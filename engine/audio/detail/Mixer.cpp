/*
 * Mixing works on a fixed table of voices in which an owner of 0 marks a free slot: starting a
 * sound fills a slot, and stopping it resets the slot to a default Voice. The control calls find
 * their voices by scanning the table for the owner, so one call can reach several of them. Render
 * walks the same table, adds each running voice into the output, moves its position on and frees a
 * voice that runs off the end of its clip without looping.
 */
#include "engine/audio/detail/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// A NaN would pass through std::clamp into the sum of all voices, so a volume that is not finite
// counts as silence.
float ClampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// A pitch that is not finite falls back to normal speed, since 0 would hold the voice in place.
float ClampPitch(float p) {
    return std::isfinite(p) ? std::clamp(p, 0.0f, Mixer::kMaxPitch) : 1.0f;
}
} // namespace

int Mixer::Start(Owner owner, const AudioClip* clip, bool main, const Params& params,
                 float volumeScale, double startFrame, int64_t delayFrames, bool startPaused) {
    // An empty clip has no last frame for the position to be clamped to, so it never gets a voice.
    if (!owner || !clip || clip->Frames() == 0) return -1;
    // Done before the search for a slot, so in a full table the owner's old main voice makes the
    // room and no one-shot is lost.
    if (main) StopMain(owner);
    int slot = -1;
    for (int i = 0; i < kMaxVoices && slot < 0; ++i)
        if (!voices[size_t(i)].owner) slot = i;
    // Serials grow with each start, so the lowest one among the one-shots is the oldest. Main
    // voices are passed over.
    if (slot < 0) {
        uint64_t oldest = UINT64_MAX;
        for (int i = 0; i < kMaxVoices; ++i) {
            const Voice& v = voices[size_t(i)];
            if (!v.main && v.serial < oldest) oldest = v.serial, slot = i;
        }
        if (slot < 0) return -1;
    }
    Voice& v = voices[size_t(slot)];
    v = Voice{};
    v.owner = owner;
    v.clip = clip;
    // A clip of 100 frames takes start positions from 0 to 99.
    v.position = std::clamp(startFrame, 0.0, double(clip->Frames() - 1));
    v.delay = std::max<int64_t>(0, delayFrames);
    v.volume = ClampVolume(params.volume);
    v.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    v.pitch = ClampPitch(params.pitch);
    // One-shots never loop, so they free their slot by reaching the end of the clip.
    v.loop = main && params.loop;
    v.mute = params.mute;
    v.main = main;
    v.paused = startPaused;
    v.serial = ++serial;
    return slot;
}

void Mixer::Stop(Owner owner) {
    for (Voice& v : voices)
        if (v.owner == owner) v = Voice{};
}

void Mixer::StopMain(Owner owner) {
    for (Voice& v : voices)
        if (v.owner == owner && v.main) v = Voice{};
}

void Mixer::SetPaused(Owner owner, bool value) {
    for (Voice& v : voices)
        if (v.owner == owner) v.paused = value;
}

void Mixer::SetParams(Owner owner, const Params& params) {
    for (Voice& v : voices) {
        if (v.owner != owner) continue;
        v.volume = ClampVolume(params.volume);
        v.pitch = ClampPitch(params.pitch);
        v.mute = params.mute;
        if (v.main) v.loop = params.loop;
    }
}

bool Mixer::IsPlaying(Owner owner) const {
    for (const Voice& v : voices)
        if (v.owner == owner && !v.paused) return true;
    return false;
}

bool Mixer::HasVoices(Owner owner) const {
    for (const Voice& v : voices)
        if (v.owner == owner) return true;
    return false;
}

double Mixer::MainPosition(Owner owner) const {
    for (const Voice& v : voices)
        if (v.owner == owner && v.main) return v.position;
    return -1;
}

bool Mixer::SetMainPosition(Owner owner, double frame) {
    for (Voice& v : voices)
        if (v.owner == owner && v.main) {
            v.position = std::clamp(frame, 0.0, double(v.clip->Frames() - 1));
            return true;
        }
    return false;
}

void Mixer::SetMasterVolume(float value) {
    masterVolume = ClampVolume(value);
}

int Mixer::ActiveVoices() const {
    int n = 0;
    for (const Voice& v : voices)
        n += v.owner != 0;
    return n;
}

void Mixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    // Clearing comes before the pause check, so a paused mixer hands out silence and not what the
    // buffer held before.
    if (out) std::memset(out, 0, sizeof(float) * size_t(frames) * kChannels);
    if (paused) return;
    for (Voice& v : voices)
        if (v.owner && !v.paused) RenderVoice(v, out, frames);
    // Limiting waits until all voices are in: 0.8 and 0.7 add up to 1.5 and come out as 1, while
    // 0.8 and -0.7 pass as 0.1.
    if (out)
        for (int i = 0; i < frames * kChannels; ++i)
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::RenderVoice(Voice& v, float* out, int frames) {
    int f = 0;
    // A delay of 300 in a block of 512 starts the voice at frame 300; a delay of 1000 uses up the
    // block and leaves 488.
    if (v.delay > 0) {
        int64_t wait = std::min<int64_t>(v.delay, frames);
        v.delay -= wait;
        f = int(wait);
        if (f == frames) return;
    }
    // At pitch 0 the position would not move, so the voice keeps its slot and place until its
    // pitch is raised or it is stopped.
    if (v.pitch <= 0) return;
    const int64_t length = v.clip->Frames();
    const int channels = v.clip->Channels();
    const float* samples = v.clip->Samples();
    const float gain = v.mute ? 0.0f : v.volume * v.volumeScale * masterVolume;
    const double step = v.pitch;
    double pos = v.position;
    // The position advances even when nothing is written, so muted voices and runs without an
    // output end at the same frame as audible ones.
    for (; f < frames; ++f) {
        if (out && gain > 0) {
            int64_t i0 = int64_t(pos);
            // The neighbour of the last frame is frame 0 in a loop, which blends across the seam;
            // otherwise it is the last frame itself.
            int64_t i1 = i0 + 1 < length ? i0 + 1 : (v.loop ? 0 : i0);
            float t = float(pos - double(i0));
            float* o = out + size_t(f) * kChannels;
            if (channels == 1) {
                float s0 = samples[i0], s1 = samples[i1];
                float s = (s0 + (s1 - s0) * t) * gain;
                o[0] += s;
                o[1] += s;
            } else {
                const float* a = samples + i0 * 2;
                const float* b = samples + i1 * 2;
                o[0] += (a[0] + (b[0] - a[0]) * t) * gain;
                o[1] += (a[1] + (b[1] - a[1]) * t) * gain;
            }
        }
        pos += step;
        if (pos >= double(length)) {
            if (!v.loop) {
                v = Voice{};
                return;
            }
            // Keeping the remainder holds the loop in time: in a clip of 100 frames, position 101
            // goes on at 1. A short clip can be passed more than once in one step, which fmod also
            // covers.
            pos = std::fmod(pos, double(length));
        }
    }
    v.position = pos;
}

} // namespace engine
