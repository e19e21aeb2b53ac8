/*
 * Keeps one panel reachable through Instance and switches its object on or off; Init can run
 * repeatedly, since it fills only an empty Instance.
 */
#include "game/services/AdPanel.h"

#include "engine/core/GameObject.h"

namespace game {

void AdPanel::Describe(engine::ComponentTypeBuilder<AdPanel>& b) {
    b.Method("Init", &AdPanel::Init).Method("SetActive", &AdPanel::SetActive);
}

void AdPanel::Init() {
    if (!Instance) Instance = this;
}

void AdPanel::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void AdPanel::SetActive(bool active) {
    gameObject->SetActive(active);
}

} // namespace game
