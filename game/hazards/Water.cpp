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
    std::string death = DeathAnimation(hero.id);
    // A spared hero wades through: no death is reported for it.
    if (death.empty()) return;
    hero.LogHazardDeath(*area.gameObject);
    hero.Die(death);
}

} // namespace game
