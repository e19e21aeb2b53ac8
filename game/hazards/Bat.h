#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// A bat. Its deadly area is a child trigger tagged "Saw"; the hero that dies on it calls
// AttackAnim on the bat that owns it.
class Bat : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> anim;

    static void Describe(engine::ComponentTypeBuilder<Bat>& b);

    // Bites once, then flies on.
    void AttackAnim();

private:
    engine::Sequence DoAttack();
};

} // namespace game
