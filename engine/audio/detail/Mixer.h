#pragma once

#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>

namespace engine {

// Adds up the playing voices into stereo float frames at 44100 Hz. One voice is one clip
// playing for one owner (an audio source): its main clip, or a one-shot. Not thread-safe: the
// audio system locks around every call, since the device's callback renders from its own
// thread. Never allocates.
class Mixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;
    static constexpr float kMaxPitch = 4;
    using Owner = uintptr_t; // 0: a free voice

    struct Params {
        float volume = 1; // 0..1
        float pitch = 1;  // speed and pitch, 0..kMaxPitch; 0 holds the voice silent
        bool loop = false;
        bool mute = false; // silent, but time goes on
    };

    struct Voice {
        Owner owner = 0;
        const AudioClip* clip = nullptr;
        double position = 0; // in clip frames
        int64_t delay = 0;   // output frames before it starts
        float volume = 1;
        float volumeScale = 1;
        float pitch = 1;
        bool loop = false;
        bool main = false;
        bool paused = false;
        bool mute = false;
        uint64_t serial = 0;
    };

    // Starts a voice; when every voice is busy the oldest one-shot makes room. Returns the
    // voice's index, or -1 when the main voices fill the mixer. A main voice replaces the
    // owner's previous main voice.
    int Start(Owner owner, const AudioClip* clip, bool main, const Params& params,
              float volumeScale = 1, double startFrame = 0, int64_t delayFrames = 0,
              bool paused = false);
    void Stop(Owner owner);
    void StopMain(Owner owner);
    void SetPaused(Owner owner, bool paused);
    // Volume, pitch and mute for every voice of the owner; looping for its main voice.
    void SetParams(Owner owner, const Params& params);

    // A voice that is not paused: sounding, or waiting for its delayed start.
    bool IsPlaying(Owner owner) const;
    bool HasVoices(Owner owner) const;
    // The main voice: its position in clip frames (0 while its start is delayed), or -1.
    double MainPosition(Owner owner) const;
    bool SetMainPosition(Owner owner, double frame);

    // Overwrites `out` (frames * 2 floats) with the mix and moves every voice on. With a null
    // `out` only time moves on (headless runs without an output file).
    void Render(float* out, int frames);

    // Every voice holds still and nothing sounds (the application is paused).
    void SetPaused(bool value) { paused = value; }
    bool Paused() const { return paused; }
    void SetMasterVolume(float value);
    float MasterVolume() const { return masterVolume; }

    const Voice& VoiceAt(int index) const { return voices[size_t(index)]; }
    int ActiveVoices() const;

private:
    void RenderVoice(Voice& v, float* out, int frames);

    std::array<Voice, kMaxVoices> voices{};
    uint64_t serial = 0;
    float masterVolume = 1;
    bool paused = false;
};

} // namespace engine
