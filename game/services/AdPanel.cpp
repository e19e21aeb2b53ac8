#include "game/services/AdPanel.h"

#include "engine/core/GameObject.h"

namespace game {

void AdPanel::Describe(engine::ComponentTypeBuilder<AdPanel>& b) {
    b.Method("Init", &AdPanel::Init).Method("SetActive", &AdPanel::SetActive);
}

void AdPanel::Init() {
    ClaimInstance(this);
}

void AdPanel::OnDestroy() {
    ReleaseInstance(this);
}

void AdPanel::SetActive(bool active) {
    gameObject->SetActive(active);
}

} // namespace game
