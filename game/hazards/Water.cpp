#include "game/hazards/Water.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/player/PlayerController.h"

#include <iterator>

namespace game {

void Water::Describe(engine::ComponentTypeBuilder<Water>& b) {
    ENGINE_FIELDS(b, type);
}

const char* Water::DeathAnimation(int heroId) const {
    static constexpr const char* kByType[] = {"die0", "die1", "die2", "die3",
                                              "die4", "die5", "die6", "die7"};
    if (type == -1) return "die_black";
    if (type == heroId) return "";
    // Any other number names the one hero it spares; the animation carries that number.
    if (type >= 0 && type < int(std::size(kByType))) return kByType[type];
    return "die";
}

void Water::OnHeroEnter(PlayerController& hero, engine::Collider2D& area) {
    if (hero.isDead || hero.DeathsIgnored()) return;
    hero.LogHazardDeath(*area.gameObject);
    if (const char* death = DeathAnimation(hero.id); *death) hero.Die(death);
}

} // namespace game
