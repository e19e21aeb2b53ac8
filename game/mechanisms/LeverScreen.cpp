/*
 * Shows one of two objects according to a flag and turns the fan by a fixed step in each Update
 * while the flag is set.
 */
#include "game/mechanisms/LeverScreen.h"

#include "engine/core/GameObject.h"

namespace game {

void LeverScreen::Describe(engine::ComponentTypeBuilder<LeverScreen>& b) {
    b.Field("fan", &LeverScreen::fan)
        .Field("on", &LeverScreen::on)
        .Field("off", &LeverScreen::off)
        .Field("colors", &LeverScreen::colors)
        .Field("isActive", &LeverScreen::isActive)
        .Field("axis", &LeverScreen::axis);
    b.Method("SetActive", &LeverScreen::SetActive);
}

// Replays the saved flag, so both objects match it from the start.
void LeverScreen::Start() {
    SetActive(isActive);
}

void LeverScreen::Update() {
    if (!isActive) return;
    if (auto* f = fan.Get()) f->Rotate(axis, kFanStep);
}

// The two objects get opposite states, so calls with the same value change nothing.
void LeverScreen::SetActive(bool active) {
    isActive = active;
    if (auto* o = on.Get()) o->SetActive(active);
    if (auto* o = off.Get()) o->SetActive(!active);
}

} // namespace game
