/*
 * Registers the banner strip as the shared instance, releases it on destruction and switches its
 * whole game object on request.
 */
#include "game/services/AdPanel.h"

#include "engine/core/GameObject.h"

namespace game {

void AdPanel::Describe(engine::ComponentTypeBuilder<AdPanel>& b) {
    ENGINE_METHODS(b, Init, SetActive);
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
