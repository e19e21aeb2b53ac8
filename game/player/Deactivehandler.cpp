/*
 * Registers Deactive by name, so content can call it to switch the whole object off.
 */
#include "game/player/Deactivehandler.h"

#include "engine/core/GameObject.h"

namespace game {

void Deactivehandler::Describe(engine::ComponentTypeBuilder<Deactivehandler>& b) {
    ENGINE_METHODS(b, Deactive);
}

void Deactivehandler::Deactive() {
    gameObject->SetActive(false);
}

} // namespace game
