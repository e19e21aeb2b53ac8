/*
 * Guards one mixer with a mutex and moves it on from one of two places: SDL's callback while a
 * device is open, EndOfFrame while none is. A source's call takes the lock, changes its voices and
 * leaves; Start also keeps the clip referenced and lists the source. At the end of a frame the
 * listed sources' settings go to the mixer, sound is rendered if no device does it, and clips of
 * ended voices are let go. The callback touches the mixer alone, not the clip references or the
 * source list.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The system of the running engine; cleared by its destructor, so it never dangles.
AudioSystem* current = nullptr;
constexpr int kScratchFrames = 2048;
} // namespace

AudioSystem::AudioSystem() : engine(Engine::Current()) {
    scratch.resize(size_t(kScratchFrames) * Mixer::kChannels);
    sources.reserve(128);
    current = this;
}

AudioSystem::~AudioSystem() {
    // Quitting while clips are still being made ahead: the workers finish the clip in hand
    // and stop, before the program goes on to take things down.
    ClipLibrary::Shared().StopPreparing();
    // The device goes first: once it is closed no callback can run, so the mixer and mutex can be
    // destroyed after it.
    CloseDevice();
    output.Close();
    if (current == this) current = nullptr;
}

AudioSystem* AudioSystem::Find() {
    Engine* e = Engine::Current();
    // A system made under another engine is not given out, even if it has not been destroyed yet.
    return current && e && current->engine == e ? current : nullptr;
}

AudioSystem* AudioSystem::Get() {
    if (AudioSystem* found = Find()) return found;
    Engine* e = Engine::Current();
    if (!e || !MainThread::IsMainThread()) return nullptr;
    auto made = std::make_unique<AudioSystem>();
    // Taken before the move, which leaves `made` empty. The constructor has already set `current`,
    // so Find works from here on.
    AudioSystem* raw = made.get();
    e->AdoptSystem(std::move(made));
    return raw;
}

// ---- device ----

bool AudioSystem::OpenDevice() {
    if (device) return true;
    if (output.IsOpen()) {
        Log::Warning("audio: the output file is for headless runs; closing it");
        output.Close();
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("audio: no sound (", SDL_GetError(), "); playing silently");
            return false;
        }
        // Remembers that the subsystem was started here, so that CloseDevice does not shut down
        // one that other code had running.
        subsystemStarted = true;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024; // about 23 ms: short enough for effects, long enough not to stutter
    want.callback = &AudioSystem::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the device takes.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device) {
        Log::Warning("audio: cannot open a sound device (", SDL_GetError(), "); playing silently");
        if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
        return false;
    }
    Log::Debug("audio: playing on ", SDL_GetCurrentAudioDriver());
    // SDL opens a device paused, so this call is what starts the callback, unless the application
    // is in the background just now.
    SDL_PauseAudioDevice(device, ApplicationPaused() ? 1 : 0);
    return true;
}

void AudioSystem::CloseDevice() {
    if (device) {
        SDL_CloseAudioDevice(device); // waits for a running callback
        device = 0;
    }
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
    }
    // A fraction left from before the device opened must not be added to the first frame rendered
    // without it.
    pendingFrames = 0;
}

void AudioSystem::Callback(void* user, uint8_t* stream, int length) {
    auto* self = static_cast<AudioSystem*>(user);
    // SDL gives the length in bytes: with two float channels a frame takes 8, so 8192 bytes are
    // 1024 frames.
    int frames = length / int(sizeof(float) * Mixer::kChannels);
    std::lock_guard lock(self->mutex);
    self->mixer.Render(reinterpret_cast<float*>(stream), frames);
}

bool AudioSystem::SetOutputFile(const std::string& path) {
    if (path.empty()) {
        output.Close();
        return true;
    }
    if (device) {
        Log::Warning("audio: ", path, " not written: the output file is for headless runs");
        return false;
    }
    return output.Open(path, AudioClip::kSampleRate, Mixer::kChannels);
}

void AudioSystem::SetApplicationPaused(bool value) {
    {
        // The lock is released before SDL is called: SDL takes its own device lock there, and the
        // callback runs under that lock while wanting this mutex, so holding both could deadlock.
        std::lock_guard lock(mutex);
        mixer.SetPaused(value);
    }
    if (device) SDL_PauseAudioDevice(device, value ? 1 : 0);
}

bool AudioSystem::ApplicationPaused() const {
    std::lock_guard lock(mutex);
    return mixer.Paused();
}

void AudioSystem::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex);
    mixer.SetMasterVolume(volume);
}

int AudioSystem::ActiveVoices() const {
    std::lock_guard lock(mutex);
    return mixer.ActiveVoices();
}

// ---- sources ----

int AudioSystem::Start(AudioSource& source, const AudioClipPtr& clip, bool main, float volumeScale,
                       double startFrame, int64_t delayFrames, bool paused) {
    int voice;
    {
        std::lock_guard lock(mutex);
        voice = mixer.Start(source.Owner(), clip.get(), main, source.Params(), volumeScale,
                            startFrame, delayFrames, paused);
    }
    if (voice < 0) {
        Log::Warning("audio: ", source.gameObject ? source.gameObject->name : std::string("?"),
                     ": no voice free for ", clip ? clip->Name() : std::string("(no clip)"));
        return voice;
    }
    // The voice was free or taken over: whatever clip it held is no longer read.
    keepAlive[size_t(voice)] = clip;
    // Listed once however many voices it has, since its settings are passed on per owner, not per
    // voice.
    if (std::find(sources.begin(), sources.end(), &source) == sources.end())
        sources.push_back(&source);
    return voice;
}

void AudioSystem::Stop(Owner owner) {
    std::lock_guard lock(mutex);
    mixer.Stop(owner);
}

void AudioSystem::StopMain(Owner owner) {
    std::lock_guard lock(mutex);
    mixer.StopMain(owner);
}

void AudioSystem::SetPaused(Owner owner, bool paused) {
    std::lock_guard lock(mutex);
    mixer.SetPaused(owner, paused);
}

bool AudioSystem::IsPlaying(Owner owner) const {
    std::lock_guard lock(mutex);
    return mixer.IsPlaying(owner);
}

double AudioSystem::MainPosition(Owner owner) const {
    std::lock_guard lock(mutex);
    return mixer.MainPosition(owner);
}

bool AudioSystem::SetMainPosition(Owner owner, double frame) {
    std::lock_guard lock(mutex);
    return mixer.SetMainPosition(owner, frame);
}

// Silences the source's voices, then drops the pointer. Stop takes the lock itself, so it must not
// be held here; the mutex is not recursive.
void AudioSystem::Forget(AudioSource& source) {
    Stop(source.Owner());
    std::erase(sources, &source);
}

// ---- the frame ----

void AudioSystem::SyncSources() {
    std::lock_guard lock(mutex);
    for (size_t i = 0; i < sources.size();) {
        AudioSource* s = sources[i];
        if (!mixer.HasVoices(s->Owner())) {
            // The last source fills the gap and `i` stays put, so the one moved in is looked at
            // next. Order in the list does not matter.
            sources[i] = sources.back();
            sources.pop_back();
            continue;
        }
        mixer.SetParams(s->Owner(), s->Params());
        ++i;
    }
}

void AudioSystem::ReleaseFinished() {
    std::lock_guard lock(mutex);
    // A voice without an owner is done with its clip. The lock keeps the callback from rendering
    // while owners are checked.
    for (int i = 0; i < Mixer::kMaxVoices; ++i)
        if (keepAlive[size_t(i)] && !mixer.VoiceAt(i).owner) keepAlive[size_t(i)].reset();
}

void AudioSystem::EndOfFrame() {
    // Before rendering, so that settings changed during this frame are heard in this frame's
    // share.
    SyncSources();
    if (!device) {
        // Headless: this frame's share of sound, carried to the sample.
        pendingFrames += double(Time::UnscaledDeltaTime()) * AudioClip::kSampleRate;
        // With 735.6 frames due, 735 are rendered and 0.6 waits for the next frame, so rounding
        // does not make the sound drift from real time.
        int frames = int(std::floor(pendingFrames));
        pendingFrames -= frames;
        while (frames > 0) {
            // A long frame is rendered in pieces that fit the scratch buffer: 5000 frames go as
            // 2048, 2048 and 904.
            int n = std::min(frames, kScratchFrames);
            {
                std::lock_guard lock(mutex);
                // Without an output file there is nowhere to put samples, but the mixer is still
                // called so that its voices advance.
                mixer.Render(output.IsOpen() ? scratch.data() : nullptr, n);
            }
            if (output.IsOpen()) output.Write(scratch.data(), n);
            frames -= n;
        }
    }
    // After rendering, so that a clip which ended in this frame's share is released now and not a
    // frame later.
    ReleaseFinished();
}

} // namespace engine
