#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/fx/SFX.h"
#include "game/fx/SoundBank.h"

#include <memory>
#include <vector>

namespace game {

// The one player of music and sound effects. Its object's children 0 to 3 carry the effects,
// music, lava and ambience players. The sound-effects and music settings gate everything.
class SoundManager : public engine::Component, public engine::FirstWinsSingleton<SoundManager> {
public:
    engine::Ref<engine::AudioSource> sfxPlayer;
    engine::Ref<engine::AudioSource> musicPlayer;
    engine::Ref<engine::AudioSource> lavaSource;
    engine::Ref<engine::AudioSource> ambiencePlayer;
    std::shared_ptr<const SoundBank> soundBank;
    bool isChanging = false;

    static void Describe(engine::ComponentTypeBuilder<SoundManager>& b);

    // The settings' switches: effects while "SoundOn" is 1, music while "MusicOn" is 1.
    static bool IsSFXEnabled();
    static bool IsMusicOn();

    void Awake() override;
    void OnDestroy() override;

    engine::AudioClipPtr GetClip(SFX name) const;

    // With `time` not 0, plays after that many seconds, 0.15 louder, whatever the effects switch
    // says by then.
    void PlaySFX(const engine::AudioClipPtr& clip, float vol, float time = 0);
    void PlaySFX(SFX name, float vol = 1, float time = 0);
    // One of `clips` at random, through the instance if there is one (pickups vary their
    // sound); nothing for an empty list.
    static void PlayRandomSFX(const std::vector<engine::AudioClipPtr>& clips);
    void PlayClickSFX();
    // Plays only while the effects player is silent, for callers that ask every frame.
    void PlaySFLoop(const engine::AudioClipPtr& clip);
    void StopSFX();
    void PlayLavaSource();
    void StopLava();
    void PlayAmbience(const engine::AudioClipPtr& clip, float vol = 1);
    void StopAmbience();
    // Fades the ambience out; drops the delayed effects still waiting. Music cross-fades go on.
    void StopFadeAmbience();

    void PlayMusic(SFX name, float vol = 1);
    // With music off the track is loaded paused, to be heard when music is switched on.
    void PlayMusic(const engine::AudioClipPtr& clip, float vol);
    void ChangeMusic(SFX name, float vol = 0.5f, bool noFade = false, bool useTime = false);
    // Ducks the music to 0.1; it keeps playing.
    void StopMusic();
    void PauseMusic();
    void ContinueMusic();
    // Returns the volume before.
    float ChangeVolumn(float vol);
    bool IsMusicPlaying() const;

private:
    engine::Sequence DoPlayDelay(engine::AudioClipPtr clip, float vol, float time);
    engine::Sequence DoFadeOutAmbience();
    engine::Sequence FadeChangeMusic(engine::AudioClipPtr clip, float vol);

    engine::SequenceHandle ambienceFade;
    std::vector<engine::SequenceHandle> delayed;
};

} // namespace game
