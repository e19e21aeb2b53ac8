#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

// Spikes that strike up from the floor on their own animation; the animation calls PlaySFX as
// they strike. What kills is the spikes' collider, tagged "Saw".
class SpikeTrap : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;

    static void Describe(engine::ComponentTypeBuilder<SpikeTrap>& b);

    void Start() override;
    // The strike's sound, when sound effects are on.
    void PlaySFX();
};

} // namespace game
