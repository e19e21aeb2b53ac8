#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/Mixer.h"
#include "engine/audio/detail/WavWriter.h"
#include "engine/core/EngineSystem.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioSource;
class Engine;

// Plays the audio sources. With a sound device open, SDL's audio callback renders the mix on
// its own thread; without one (headless runs, no sound card) the engine's frames move the
// same mixer on by each frame's unscaled time, so sources play, end and report the same
// state either way. Sound follows real time, not the game's time scale. The two sides share
// the mixer under one short lock: the game's calls change voices, the callback renders.
class AudioSystem : public EngineSystem {
public:
    // After the render system, so a frame's sound follows everything the frame did.
    static constexpr int kOrder = 200;

    AudioSystem();
    ~AudioSystem() override;

    // The running engine's audio system, made on first use (on the main thread; the program
    // makes it at start-up, so that no frame hook adds a system mid-frame); null without an
    // engine.
    static AudioSystem* Get();
    // The same, but never made: null when nothing has played yet.
    static AudioSystem* Find();

    // Windowed runs: sound goes to the default device from now on. False (logged) when there
    // is none; the frames then drive the sound as in a headless run.
    bool OpenDevice();
    void CloseDevice();
    bool DeviceOpen() const { return device != 0; }

    // Headless runs (--audio-out FILE): the mix is also written to a 16-bit stereo WAV file.
    // An empty path closes the file. Refused while a device is open.
    bool SetOutputFile(const std::string& path);
    void CloseOutputFile() { SetOutputFile({}); }

    // The application went to the background (or came back): every sound holds still.
    void SetApplicationPaused(bool paused);
    // The window minimised or the app backgrounded, or focus lost: either silences the game.
    void ApplicationPause(bool paused) override {
        appPaused = paused;
        SetApplicationPaused(appPaused || !appFocused);
    }
    void ApplicationFocus(bool focused) override {
        appFocused = focused;
        SetApplicationPaused(appPaused || !appFocused);
    }
    bool ApplicationPaused() const;
    void SetMasterVolume(float volume);

    int ActiveVoices() const;

    // For AudioSource.
    using Owner = Mixer::Owner;
    int Start(AudioSource& source, const AudioClipPtr& clip, bool main, float volumeScale,
              double startFrame, int64_t delayFrames, bool paused);
    void Stop(Owner owner);
    void StopMain(Owner owner);
    void SetPaused(Owner owner, bool paused);
    bool IsPlaying(Owner owner) const;
    double MainPosition(Owner owner) const;
    bool SetMainPosition(Owner owner, double frame);
    void Forget(AudioSource& source);

    int Order() const override { return kOrder; }
    void EndOfFrame() override;

private:
    bool appPaused = false;
    bool appFocused = true;
    static void Callback(void* user, uint8_t* stream, int length);
    void SyncSources();
    void ReleaseFinished();

    Engine* engine = nullptr;
    mutable std::mutex mutex;
    Mixer mixer;
    // Main-thread side: the clips the voices read, released here once a voice is done, so
    // the callback never frees memory.
    std::array<AudioClipPtr, Mixer::kMaxVoices> keepAlive;
    std::vector<AudioSource*> sources; // those with voices, whose settings follow each frame
    uint32_t device = 0;
    bool subsystemStarted = false;
    double pendingFrames = 0;
    std::vector<float> scratch;
    WavWriter output;
};

} // namespace engine
