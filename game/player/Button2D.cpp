/*
 * Turns presses from two pointer routes into callback calls; both handlers go through Press, so
 * its panel and level-done check applies whichever way a press arrives.
 */
#include "game/player/Button2D.h"

#include "game/base/LevelInPlay.h"
#include "game/base/PanelsShown.h"

namespace game {

void Button2D::Describe(engine::ComponentTypeBuilder<Button2D>& b) {
    ENGINE_FIELDS(b, callback);
    ENGINE_METHODS(b, Press);
}

void Button2D::Press() {
    if (PanelsShown::Any(PanelsShown::kAll) || LevelInPlay::isDone) return;
    callback.Invoke();
}

void Button2D::OnPointerPressWorld(const engine::PointerEventData&) {
    Press();
}

void Button2D::OnPointerDown(const engine::PointerEventData&) {
    Press();
}

} // namespace game
