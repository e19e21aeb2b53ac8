#pragma once

#include "game/fx/EffectAbstract.h"

namespace game {

// A puff with flying debris. Busy from its play until its particles and debris have all
// stopped; then it is free again, so the pool reuses it instead of cloning anew.
class SmokeEffect2 : public EffectAbstract {
public:
    engine::Ref<engine::ParticleSystem> ps;
    ParticleList debris;

    static void Describe(engine::ComponentTypeBuilder<SmokeEffect2>& b);

    using EffectAbstract::Active;
    void Active(engine::Vector3 pos) override;
    void Active(engine::Vector3 pos, engine::Color color) override;
    bool IsUsing() const override { return isUsing; }

    void Update() override;

protected:
    // Shows, places and plays everything; the effect is busy from here.
    void PlayAt(engine::Vector3 pos);
};

} // namespace game
