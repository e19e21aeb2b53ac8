/*
 * Turns the end of a level into a cheer: a number is drawn, added to the "win" prefix (3 gives
 * "win3") and passed to the hero's Freeze. Without a hero nothing is played.
 */
#include "game/player/HeroCelebration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/player/HeroAnimations.h"
#include "game/player/PlayerController.h"

#include <string>

namespace game {

namespace anims = HeroAnimations;

void HeroCelebration::Describe(engine::ComponentTypeBuilder<HeroCelebration>& b) {
    ENGINE_FIELDS(b, hero, isJoy);
    ENGINE_STATE(b, isCheering);
    ENGINE_METHODS(b, Win, Lose);
}

void HeroCelebration::Awake() {
    if (!hero) hero = GetComponent<PlayerController>();
}

void HeroCelebration::Joy(bool value) {
    isJoy = value;
}

void HeroCelebration::Win() {
    if (isCheering) return;
    isCheering = true;
    if (PlayerController* owner = hero.Get())
        owner->Freeze(anims::kWinPrefix +
                      std::to_string(engine::Random::Range(1, anims::kWinCount)));
}

// Neither checks nor sets `isCheering`, so a loss replaces a cheer under way, and each call draws
// again.
void HeroCelebration::Lose() {
    if (PlayerController* owner = hero.Get())
        owner->Freeze(anims::kWinPrefix +
                      std::to_string(engine::Random::Range(1, anims::kLoseCount)));
}

} // namespace game
