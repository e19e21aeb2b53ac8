#include "game/hazards/Water.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/player/PlayerController.h"

namespace game {

void Water::Describe(engine::ComponentTypeBuilder<Water>& b) {
    ENGINE_FIELDS(b, type);
}

std::string Water::DeathAnimation(int heroId) const {
    if (type == -1) return "die_black";
    if (type == heroId) return "";
    // Any other number names the one hero it spares; the animation carries that number.
    return "die" + std::to_string(type);
}

void Water::OnHeroEnter(PlayerController& hero, engine::Collider2D& area) {
    if (hero.isDead || hero.DeathsIgnored()) return;
    // Analytics counts every hero that enters, spared or not.
    hero.LogHazardDeath(*area.gameObject);
    if (std::string death = DeathAnimation(hero.id); !death.empty()) hero.Die(death);
}

} // namespace game
