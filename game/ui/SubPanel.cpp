/*
 * Shows or hides one part of a panel by switching its whole game object.
 */
#include "game/ui/SubPanel.h"

#include "engine/core/GameObject.h"

namespace game {

void SubPanel::Describe(engine::ComponentTypeBuilder<SubPanel>& b) {
    ENGINE_METHODS(b, SetUp, SetActive);
}

void SubPanel::SetActive(bool value) {
    gameObject->SetActive(value);
}

} // namespace game
