/*
 * Shows one of two objects according to isActive; Start applies the configured value, SetActive
 * keeps flag and objects in step, and Update turns the fan only while the flag is set.
 */
#include "game/mechanisms/LeverScreen.h"

#include "engine/core/GameObject.h"

namespace game {

void LeverScreen::Describe(engine::ComponentTypeBuilder<LeverScreen>& b) {
    ENGINE_FIELDS(b, fan, on, off, colors, isActive, axis);
    ENGINE_METHODS(b, SetActive);
}

void LeverScreen::Start() {
    SetActive(isActive);
}

void LeverScreen::Update() {
    if (!isActive) return;
    if (auto* f = fan.Get()) f->Rotate(axis, kFanStep);
}

void LeverScreen::SetActive(bool active) {
    isActive = active;
    if (auto* o = on.Get()) o->SetActive(active);
    if (auto* o = off.Get()) o->SetActive(!active);
}

} // namespace game
