/*
 * Plays the sound of a spike strike through the audio source that Start caches, staying silent
 * when there is no source or sound effects are off.
 */
#include "game/hazards/SpikeTrap.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/fx/SoundManager.h"

namespace game {

void SpikeTrap::Describe(engine::ComponentTypeBuilder<SpikeTrap>& b) {
    ENGINE_STATE(b, source);
    ENGINE_METHODS(b, PlaySFX);
}

void SpikeTrap::Start() {
    source = GetComponent<engine::AudioSource>();
}

void SpikeTrap::PlaySFX() {
    if (auto* player = source.Get(); player && SoundManager::IsSFXEnabled()) player->Play();
}

} // namespace game
