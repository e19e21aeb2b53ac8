/*
 * Routes effects, music, lava and ambience to four audio sources that Awake collects from the
 * object's children. A named sound is first turned into a clip by the bank, then takes the same
 * path as a clip passed in directly. Whatever needs time, such as a delayed effect, an ambience
 * fade or a music cross-fade, runs as a sequence that looks its source up again after waiting,
 * since the source may be gone by then. Cross-fades take turns through `isChanging`, while the
 * ambience fade and the delayed effects are kept as handles so that StopFadeAmbience can cancel
 * them.
 */
#include "game/fx/SoundManager.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/base/PrefInfo.h"

#include <algorithm>

using engine::AudioClipPtr;
using engine::AudioSource;
using engine::NextFrame;
using engine::Sequence;

namespace game {

namespace {

// Fades follow real time, as the sound itself does, so a paused game (time scale 0) cannot
// leave a fade, and with it every later music change, stuck half way.
float FrameTime() {
    return engine::Time::UnscaledDeltaTime();
}

// Clears the manager's cross-fade flag when the fade ends, however it ends: finished, or cut
// short because its object was switched off or destroyed. Later fades wait on the flag.
struct ChangingFlag {
    // A Ref and not a plain pointer, because the flag may be torn down after the manager itself
    // has gone; the destructor then does nothing.
    engine::Ref<SoundManager> manager;
    ~ChangingFlag() {
        if (SoundManager* m = manager.Get()) m->isChanging = false;
    }
};

} // namespace

void SoundManager::Describe(engine::ComponentTypeBuilder<SoundManager>& b) {
    b.Priority(-100); // awake before the components that play sounds at start-up
    ENGINE_FIELDS(b, soundBank);
    ENGINE_METHODS(b, PlayClickSFX, StopSFX, StopAmbience, StopFadeAmbience, StopMusic, PauseMusic,
                   ContinueMusic);
}

bool SoundManager::IsSFXEnabled() {
    return PrefInfo::kSoundOn.Get() == 1;
}
bool SoundManager::IsMusicOn() {
    return PrefInfo::kMusicOn.Get() == 1;
}

void SoundManager::Awake() {
    // The first manager wins; a later one sets up nothing.
    if (!ClaimInstance(this)) return;
    engine::Ref<AudioSource>* players[] = {&sfxPlayer, &musicPlayer, &lavaSource, &ambiencePlayer};
    for (int i = 0; i < 4; ++i) {
        // A missing child or component leaves that Ref empty. The playing methods test for this,
        // so one absent source silences only its own sounds.
        AudioSource* source = nullptr;
        if (i < transform->ChildCount())
            source = transform->GetChild(i)->gameObject->GetComponent<AudioSource>();
        if (!source)
            engine::Log::Error("SoundManager: child ", i, " of ", gameObject->name,
                               " has no AudioSource; its sounds are silent");
        *players[i] = source;
    }
    if (!soundBank) engine::Log::Error("SoundManager: no sound bank; named sounds are silent");
    delayed.reserve(8);
}

void SoundManager::OnDestroy() {
    ReleaseInstance(this);
}

AudioClipPtr SoundManager::GetClip(SFX name) const {
    // Without a bank the result is null, which the playing methods treat as nothing to play.
    return soundBank ? soundBank->GetClip(name) : nullptr;
}

void SoundManager::PlaySFX(const AudioClipPtr& clip, float vol, float time) {
    if (!clip || !IsSFXEnabled()) return;
    if (time != 0) {
        // Handles of effects that have already played are dropped here, at each new delayed call;
        // otherwise the list would grow until the next StopFadeAmbience.
        std::erase_if(delayed, [](const engine::SequenceHandle& h) { return !h.IsRunning(); });
        engine::SequenceHandle handle = StartSequence(DoPlayDelay(clip, vol, time));
        if (handle) delayed.push_back(handle);
        return;
    }
    if (AudioSource* player = sfxPlayer.Get()) player->PlayOneShot(clip, vol);
}

void SoundManager::PlaySFX(SFX name, float vol, float time) {
    PlaySFX(GetClip(name), vol, time);
}

void SoundManager::PlayRandomSFX(const std::vector<AudioClipPtr>& clips) {
    if (clips.empty()) return;
    if (SoundManager* sound = Instance.Get())
        sound->PlaySFX(clips[size_t(engine::Random::Range(0, int(clips.size()) - 1))], 1, 0);
}

void SoundManager::PlayClickSFX() {
    PlaySFX(SFX::clickSFX, 1, 0);
}

// The clip is taken by value because the sequence outlives the call: a reference could dangle by
// the time the wait ends.
Sequence SoundManager::DoPlayDelay(AudioClipPtr clip, float vol, float time) {
    co_await engine::WaitRealSeconds(time);
    if (AudioSource* player = sfxPlayer.Get()) player->PlayOneShot(clip, vol + 0.15f);
}

void SoundManager::PlaySFLoop(const AudioClipPtr& clip) {
    AudioSource* player = sfxPlayer.Get();
    if (!clip || !player || !IsSFXEnabled() || player->IsPlaying()) return;
    player->PlayOneShot(clip, 1);
}

void SoundManager::StopSFX() {
    // This silences what is sounding now; delayed effects still waiting in `delayed` are not
    // cancelled and play when their time comes.
    if (AudioSource* player = sfxPlayer.Get(); player && player->IsPlaying()) player->Stop();
    StopLava();
}

void SoundManager::PlayLavaSource() {
    if (!IsSFXEnabled()) return;
    if (AudioSource* lava = lavaSource.Get()) lava->Play();
}

void SoundManager::StopLava() {
    if (AudioSource* lava = lavaSource.Get(); lava && lava->IsPlaying()) lava->Stop();
}

void SoundManager::PlayAmbience(const AudioClipPtr& clip, float vol) {
    AudioSource* player = ambiencePlayer.Get();
    if (!clip || !player || !IsSFXEnabled()) return;
    // The same loop already sounding is left alone; stopped, it starts again (a level after home).
    if (player->clip == clip && player->IsPlaying()) return;
    // Set at each start, since a finished fade leaves this source at volume 0.
    player->volume = vol;
    player->clip = clip;
    player->Play();
}

void SoundManager::StopAmbience() {
    if (AudioSource* player = ambiencePlayer.Get(); player && player->IsPlaying()) player->Stop();
}

void SoundManager::StopFadeAmbience() {
    // An earlier fade is stopped first, or both would lower the volume in the same frame and the
    // sound would fade twice as fast.
    StopSequence(ambienceFade);
    for (auto& handle : delayed)
        StopSequence(handle);
    delayed.clear();
    ambienceFade = StartSequence(DoFadeOutAmbience());
}

// The volume drops by 1 per real second, so a start at 0.5 is silent after half a second. The pass
// that finds it at 0 stops the source, which lets PlayAmbience start the same clip again.
Sequence SoundManager::DoFadeOutAmbience() {
    while (AudioSource* player = ambiencePlayer.Get()) {
        if (player->volume <= 0) {
            player->Stop();
            break;
        }
        player->volume = std::max(0.0f, player->volume - FrameTime());
        co_await NextFrame();
    }
}

void SoundManager::PlayMusic(SFX name, float vol) {
    AudioSource* music = musicPlayer.Get();
    if (!music) return;
    // An idle source takes the track at once; a busy one goes through ChangeMusic, which
    // cross-fades if the track is a different one.
    if (!music->IsPlaying()) {
        PlayMusic(GetClip(name), vol);
        return;
    }
    music->UnPause();
    ChangeMusic(name, vol, false, false);
}

void SoundManager::PlayMusic(const AudioClipPtr& clip, float vol) {
    AudioSource* music = musicPlayer.Get();
    if (!clip || !music || music->IsPlaying()) return;
    music->clip = clip;
    music->volume = vol;
    music->Play();
    // Play comes before Pause so that there is a started track for a later UnPause to resume.
    if (!IsMusicOn()) music->Pause();
}

void SoundManager::ChangeMusic(SFX name, float vol, bool noFade, bool useTime) {
    AudioSource* music = musicPlayer.Get();
    AudioClipPtr clip = GetClip(name);
    if (!IsMusicOn() || !music || !clip) return;
    // Tracks are compared by clip name, so two clip objects with the same name count as the same
    // track and only the volume and the play state are brought up to date.
    if (!music->clip || music->clip->Name() != clip->Name()) {
        if (!noFade) {
            StartSequence(FadeChangeMusic(clip, vol));
            return;
        }
        // Read before Stop and the change of clip, after which the old position could be lost.
        float position = music->PlaybackTime();
        music->Stop();
        music->clip = clip;
        music->volume = vol;
        // Capped at the new track's length: 90 s into the old track becomes 60 s in a track of 60
        // s.
        if (useTime) music->SetPlaybackTime(std::min(position, clip->Length()));
        music->Play();
        return;
    }
    music->volume = vol;
    if (music->IsPaused())
        music->UnPause();
    else if (!music->IsPlaying())
        music->Play();
}

Sequence SoundManager::FadeChangeMusic(AudioClipPtr clip, float vol) {
    // Several changes may wait here, and each gets its turn. Nothing suspends between this test
    // and setting the flag, so two of them cannot pass together.
    while (isChanging)
        co_await NextFrame();
    isChanging = true;
    ChangingFlag flag{this};
    AudioSource* music = musicPlayer.Get();
    if (!music) co_return;
    float startVolume = music->volume;
    while (music->volume > 0) {
        // Scaled by the starting volume so that the fade-out lasts half a second at any level:
        // from 0.8 it falls 1.6 per second.
        music->volume = std::max(0.0f, music->volume - 2 * startVolume * FrameTime());
        co_await NextFrame();
        if (!(music = musicPlayer.Get())) co_return;
    }
    music->clip = clip;
    music->Play();
    while (music->volume < vol) {
        // The rise also takes half a second. Its last step may pass `vol`, which the assignment
        // after the loop corrects.
        music->volume += 2 * vol * FrameTime();
        co_await NextFrame();
        if (!(music = musicPlayer.Get())) co_return;
    }
    music->volume = vol;
}

void SoundManager::StopMusic() {
    if (AudioSource* music = musicPlayer.Get(); music && music->IsPlaying()) music->volume = 0.1f;
}

void SoundManager::PauseMusic() {
    if (AudioSource* music = musicPlayer.Get(); music && music->IsPlaying()) music->Pause();
}

void SoundManager::ContinueMusic() {
    AudioSource* music = musicPlayer.Get();
    if (!music) return;
    // Music ducked by StopMusic is still playing and is raised to 0.5; music that is not playing
    // is resumed with its volume untouched.
    if (music->IsPlaying())
        music->volume = 0.5f;
    else
        music->UnPause();
}

// The caller can pass the returned value back in to restore the level. With no music source the
// result is 0.
float SoundManager::ChangeVolumn(float vol) {
    AudioSource* music = musicPlayer.Get();
    if (!music) return 0;
    float before = music->volume;
    music->volume = vol;
    return before;
}

bool SoundManager::IsMusicPlaying() const {
    AudioSource* music = musicPlayer.Get();
    return music && music->IsPlaying();
}

} // namespace game
