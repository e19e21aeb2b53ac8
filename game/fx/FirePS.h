#pragma once

#include "game/fx/EffectAbstract.h"

namespace game {

// A burst of flame placed in its parent's space (under a torch or a burning object); busy
// while it burns.
class FirePS : public EffectAbstract {
public:
    engine::Ref<engine::ParticleSystem> ps;

    static void Describe(engine::ComponentTypeBuilder<FirePS>& b);

    using EffectAbstract::Active;
    void Active(engine::Vector3 pos) override;
    bool IsUsing() const override;
};

} // namespace game
