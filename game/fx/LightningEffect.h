#pragma once

#include "game/fx/EffectAbstract.h"

namespace engine {
class JaggedLineRenderer;
}

namespace game {

// A bolt from one point to another, re-struck every `delay` seconds (a flicker) for a second,
// with a spark at each end. The bolt goes out when the second is over.
class LightningEffect : public EffectAbstract {
public:
    engine::Ref<engine::JaggedLineRenderer> lightning;
    engine::Ref<engine::ParticleSystem> startPs;
    engine::Ref<engine::ParticleSystem> endPS;
    float timer = 5;
    float delay = 0.03f;
    float t = 0;

    static void Describe(engine::ComponentTypeBuilder<LightningEffect>& b);

    using EffectAbstract::Active;
    void Active(engine::Vector3 pos) override;
    // A bolt from `pos` to the point `direction`.
    void Active(engine::Vector3 pos, engine::Vector3 direction) override;
    bool IsUsing() const override { return isUsing; }

    void Update() override;
};

} // namespace game
