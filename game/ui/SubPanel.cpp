/*
 * Registers a panel part's methods by name and by default shows or hides its whole object.
 */
#include "game/ui/SubPanel.h"

#include "engine/core/GameObject.h"

namespace game {

void SubPanel::Describe(engine::ComponentTypeBuilder<SubPanel>& b) {
    b.Method("SetUp", &SubPanel::SetUp).Method("SetActive", &SubPanel::SetActive);
}

void SubPanel::SetActive(bool value) {
    gameObject->SetActive(value);
}

} // namespace game
