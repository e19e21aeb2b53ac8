#include "game/hazards/CamWarning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void CamWarning::Describe(engine::ComponentTypeBuilder<CamWarning>& b) {
    b.Inherit<TriggerableObject>();
    ENGINE_FIELDS(b, cam, isActive, beam);
}

void CamWarning::Start() {
    // A camera at rest is powered exactly when its resting state is on.
    canTrigger = isActive;
    if (auto* b = beam.Get()) b->SetActive(canTrigger);
}

void CamWarning::SwitchOn() {
    canTrigger = true;
    if (auto* b = beam.Get()) b->SetActive(true);
    engine::Log::Debug("CAMERA ON ", gameObject->name);
}

void CamWarning::SwitchOff() {
    canTrigger = false;
    if (auto* b = beam.Get()) b->SetActive(false);
    engine::Log::Debug("CAMERA OFF ", gameObject->name);
}

} // namespace game
