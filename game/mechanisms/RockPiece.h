#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
struct Collision2D;
}

namespace game {

// A falling stone that shatters on the first hero or ground it hits.
class RockPiece : public engine::Component {
public:
    engine::AudioClipPtr breakSFX;

    static void Describe(engine::ComponentTypeBuilder<RockPiece>& b);

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void Shatter();
};

} // namespace game
