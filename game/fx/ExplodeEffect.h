#pragma once

#include "game/fx/SmokeEffect2.h"

namespace engine {
class Animator;
}

namespace game {

// A blast: the smoke and debris of SmokeEffect2 plus the animator's "Explode" flash. Busy for
// two seconds from its play; afterwards it stays where it went off until the pool re-places it.
class ExplodeEffect : public SmokeEffect2 {
public:
    static constexpr float kBusySeconds = 2;
    engine::Ref<engine::Animator> anim;

    static void Describe(engine::ComponentTypeBuilder<ExplodeEffect>& b);

    using SmokeEffect2::Active;
    void Active(engine::Vector3 pos) override;
    void Update() override;

private:
    float busyLeft = 0;
};

} // namespace game
