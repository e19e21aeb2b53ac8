/*
 * Kills the hero a shot has struck and logs what fired it, ignoring anything not tagged "Hero".
 */
#include "game/hazards/ShotHit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerController.h"

namespace game {

void KillHeroShotBy(engine::GameObject* struck, const engine::Transform& shot) {
    if (!struck || !struck->CompareTag("Hero")) return;
    auto* hero = struck->GetComponentInParent<PlayerController>();
    if (!hero || hero->isDead || hero->DeathsIgnored()) return;
    hero->Die("die");
    engine::Transform* parent = shot.Parent();
    // A shot without a parent is logged under its own name.
    hero->LogHazardDeath(parent ? *parent->gameObject : *shot.gameObject);
}

} // namespace game
