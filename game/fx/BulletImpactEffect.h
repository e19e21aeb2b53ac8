#pragma once

#include "game/fx/SmokeEffect.h"

namespace game {

// The spark of a bullet or an arrow hitting something: played like a puff, but busy for a
// fixed half second from its last play, so hits in quick succession each get their own.
class BulletImpactEffect : public SmokeEffect {
public:
    static constexpr double kBusySeconds = 0.5;
    double time = -1e9;

    static void Describe(engine::ComponentTypeBuilder<BulletImpactEffect>& b);

    using SmokeEffect::Active;
    void Active(engine::Vector3 pos) override;
    bool IsUsing() const override;
};

} // namespace game
