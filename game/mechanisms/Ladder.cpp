#include "game/mechanisms/Ladder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/PlayerController.h"

namespace game {

void Ladder::Describe(engine::ComponentTypeBuilder<Ladder>& b) {
    b.Inherit<TriggerableObject>();
    ENGINE_FIELDS(b, isActive, canTrigger);
}

void Ladder::Start() {
    // A ladder extended at rest can be climbed from the start.
    if (isActive) canTrigger = true;
}

// Growing and shrinking come with the ladder's own issue; here the ladder is climbable exactly
// while extended.
void Ladder::SwitchOn() {
    canTrigger = true;
    engine::Log::Debug("LADDER EXTEND ", gameObject->name);
}

void Ladder::SwitchOff() {
    canTrigger = false;
    engine::Log::Debug("LADDER RETRACT ", gameObject->name);
}

void Ladder::OnHeroEnter(PlayerController& hero, engine::Collider2D& area) {
    if (canTrigger) hero.EnterLadder(area);
}

} // namespace game
