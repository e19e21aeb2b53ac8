/*
 * Turns play, pause and seek calls on a component into voice operations on the audio system, which
 * knows the source by a key made from its address. Play and PlayDelayed share Begin. Calls that
 * start sound use Get, which may make the system; the others use Find and have nothing to tell if
 * there is none. Besides its settings the component keeps a pause flag and a start time, while the
 * position of a playing clip is asked of the mixer.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {

void AudioSource::Describe(ComponentTypeBuilder<AudioSource>& b) {
    ENGINE_FIELDS(b, clip, volume, pitch, loop, playOnAwake, mute);
    ENGINE_METHODS(b, Play, Stop, Pause, UnPause, PlayDelayed);
}

bool AudioSource::CanPlay(const char* what) const {
    if (state.enabledCalled && !state.destroying) return true;
    Log::Warning("audio: ", gameObject ? gameObject->name : std::string("?"), ": ", what,
                 " on a disabled audio source does nothing");
    return false;
}

void AudioSource::Begin(float delay) {
    if (!CanPlay("Play")) return;
    AudioSystem* system = AudioSystem::Get();
    if (!system) return;
    paused = false;
    // A new start ends an earlier pause in the mixer too, so one-shots held by Pause go on with
    // it.
    system->SetPaused(Owner(), false);
    if (!clip) {
        system->StopMain(Owner());
        return;
    }
    // The start time serves one start: a time of 2.5 becomes frame 2.5 * kSampleRate, then is
    // reset so the next Play begins at 0.
    double from = double(startTime) * AudioClip::kSampleRate;
    startTime = 0;
    int64_t wait = std::isfinite(delay) && delay > 0
                       ? int64_t(std::llround(double(delay) * AudioClip::kSampleRate))
                       : 0;
    system->Start(*this, clip, true, 1, from, wait, false);
}

void AudioSource::Play() {
    Begin(0);
}

void AudioSource::PlayDelayed(float seconds) {
    Begin(seconds);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    // Started held when the source is paused, so it waits for UnPause with the rest.
    if (AudioSystem* system = AudioSystem::Get())
        system->Start(*this, oneShot, false, volumeScale, 0, 0, paused);
}

void AudioSource::Stop() {
    paused = false;
    startTime = 0;
    if (AudioSystem* system = AudioSystem::Find()) system->Stop(Owner());
}

void AudioSource::Pause() {
    paused = true;
    if (AudioSystem* system = AudioSystem::Find()) system->SetPaused(Owner(), true);
}

void AudioSource::UnPause() {
    paused = false;
    if (AudioSystem* system = AudioSystem::Find()) system->SetPaused(Owner(), false);
}

bool AudioSource::IsPlaying() const {
    AudioSystem* system = AudioSystem::Find();
    return system && system->IsPlaying(Owner());
}

float AudioSource::PlaybackTime() const {
    AudioSystem* system = AudioSystem::Find();
    double frame = system ? system->MainPosition(Owner()) : -1;
    // A negative frame means there is no position to report, so this gives the time the next start
    // will use.
    return frame < 0 ? startTime : float(frame / AudioClip::kSampleRate);
}

void AudioSource::SetPlaybackTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    AudioSystem* system = AudioSystem::Find();
    if (system && system->SetMainPosition(Owner(), double(seconds) * AudioClip::kSampleRate))
        return;
    startTime = seconds;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    paused = false;
    if (AudioSystem* system = AudioSystem::Find()) system->Forget(*this);
}

void AudioSource::OnDestroy() {
    // The system lists sources by raw pointer, so this one must be off the list before it is
    // destroyed.
    if (AudioSystem* system = AudioSystem::Find()) system->Forget(*this);
}

} // namespace engine
