#pragma once

#include "engine/core/Ref.h"
#include "game/fx/EffectAbstract.h"

#include <vector>

namespace engine {
class AudioSource;
class ParticleSystem;
} // namespace engine

namespace game {

// A particle puff (landing dust, the revive flash): busy while its particles play.
class SmokeEffect : public EffectAbstract {
public:
    engine::Ref<engine::ParticleSystem> ps;
    ParticleList otherPS;
    // Played only by the position overload, and only while sound effects are enabled.
    engine::Ref<engine::AudioSource> audioSource;

    static void Describe(engine::ComponentTypeBuilder<SmokeEffect>& b);

    using EffectAbstract::Active;
    void Active(engine::Vector3 pos) override;
    void Active(engine::GameObject* parent) override;
    void Active(engine::SpriteRenderer* sr) override;
    void Active(engine::Vector3 pos, engine::Color color) override;
    void Active(engine::Vector3 pos, engine::Vector3 direction) override;
    bool IsUsing() const override;

private:
    void PlayAll();
};

} // namespace game
