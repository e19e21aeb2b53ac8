/*
 * Runs the bound action when the sprite is pressed; both pointer callbacks end in Press, which
 * does nothing while the action is empty.
 */
#include "game/player/SpriteButton.h"

namespace game {

void SpriteButton::Describe(engine::ComponentTypeBuilder<SpriteButton>& b) {
    ENGINE_FIELDS(b, action);
    ENGINE_METHODS(b, Press);
}

void SpriteButton::Press() {
    if (!action.Empty()) action.Invoke();
}

void SpriteButton::OnPointerPressWorld(const engine::PointerEventData&) {
    Press();
}

void SpriteButton::OnPointerDown(const engine::PointerEventData&) {
    Press();
}

} // namespace game
