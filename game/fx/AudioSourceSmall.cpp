/*
 * Lets a level object respect the sound effects setting when it starts, and passes clips from
 * content events to the SoundManager, doing nothing when there is none.
 */
#include "game/fx/AudioSourceSmall.h"

#include "engine/core/GameObject.h"
#include "game/fx/SoundManager.h"

namespace game {

void AudioSourceSmall::Describe(engine::ComponentTypeBuilder<AudioSourceSmall>& b) {
    ENGINE_METHODS(b, PlaySFX);
}

void AudioSourceSmall::Start() {
    if (!SoundManager::IsSFXEnabled()) gameObject->SetActive(false);
}

void AudioSourceSmall::PlaySFX(engine::AudioClipPtr clip) {
    if (SoundManager* manager = SoundManager::Instance.Get()) manager->PlaySFX(clip, 1, 0);
}

} // namespace game
