#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/player/HeroContact.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// A bat. Its deadly area is a child trigger tagged "Saw": the hero dies on it, and the bat
// bites.
class Bat : public engine::Component, public HeroContact {
public:
    engine::Ref<engine::SkeletonAnimation> anim;

    static void Describe(engine::ComponentTypeBuilder<Bat>& b);

    bool ReactsTo(std::string_view tag) const override { return tag == "Saw"; }
    void OnHeroEnter(PlayerController&, engine::Collider2D&) override { AttackAnim(); }

    // Bites once, then flies on.
    void AttackAnim();

private:
    engine::Sequence DoAttack();
};

} // namespace game
