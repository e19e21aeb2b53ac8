#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips from an object: its own clip (Play, which restarts it), and any number of
// overlapping one-shots. Volume, pitch, loop and mute may change while it plays; they take
// effect by the end of the frame. Disabling the source or deactivating its object stops it;
// with playOnAwake it starts again when enabled. Sound is 2D and follows real time.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1; // 0..1
    float pitch = 1;  // 2 plays twice as fast and an octave up; 0 holds it silent
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    static void Describe(ComponentTypeBuilder<AudioSource>& b);

    // Plays `clip` from the start (or from the time set while stopped).
    void Play();
    // The same after `seconds`; IsPlaying is true while it waits.
    void PlayDelayed(float seconds);
    // `oneShot` once over whatever plays, at volume * volumeScale and this source's pitch.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    // Stops the clip, a waiting start and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // True while the clip or a one-shot sounds, and while a delayed start waits; false when
    // paused.
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    // Seconds into the clip. Setting it while stopped sets where the next Play starts.
    float PlaybackTime() const;
    void SetPlaybackTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Mixer::Owner Owner() const { return reinterpret_cast<Mixer::Owner>(this); }
    Mixer::Params Params() const { return {volume, pitch, loop, mute}; }

private:
    bool CanPlay(const char* what) const;
    void Begin(float delay);

    bool paused = false;
    float startTime = 0;
};

} // namespace engine
