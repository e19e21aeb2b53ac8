#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace game {

// For a level object with its own audio source: with sound effects off, the object is switched
// off before its first frame, so its sound is never heard.
class AudioSourceSmall : public engine::Component {
public:
    static void Describe(engine::ComponentTypeBuilder<AudioSourceSmall>& b);

    void Start() override;
    // For content events: plays through the sound manager.
    void PlaySFX(engine::AudioClipPtr clip);
};

} // namespace game
