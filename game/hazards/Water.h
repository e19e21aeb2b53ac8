#pragma once

#include "engine/core/Component.h"
#include "game/mechanisms/HeroMarked.h"
#include "game/player/HeroContact.h"

#include <string>

namespace game {

// Marks a pool (a trigger tagged "Water"). `type` -1 is black water, deadly to every hero; any
// other value is the id of the one hero it spares.
class Water : public engine::Component, public HeroContact, public HeroMarked {
public:
    int type = -1;

    static void Describe(engine::ComponentTypeBuilder<Water>& b);

    // Trigger "Water": drowns the heroes it does not spare.
    bool ReactsTo(std::string_view tag) const override { return tag == "Water"; }
    void OnHeroEnter(PlayerController& hero, engine::Collider2D& area) override;

    // Its mark is the spared hero's, or the skull of black water.
    int MarkedHero() const override { return type < 0 ? -1 : type; }

    // The death animation for hero `heroId`, or "" when the water spares it.
    std::string DeathAnimation(int heroId) const;
};

} // namespace game
