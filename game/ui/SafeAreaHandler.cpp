/*
 * Insets a rectangle once at Start, and again whenever Apply is called; nothing here watches for a
 * later change of the safe area.
 */
#include "game/ui/SafeAreaHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace game {

void SafeAreaHandler::Describe(engine::ComponentTypeBuilder<SafeAreaHandler>& b) {
    ENGINE_METHODS(b, Apply);
}

void SafeAreaHandler::Start() {
    Apply();
}

void SafeAreaHandler::Apply() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Log::Warning("SafeAreaHandler on ", gameObject->name, ": no RectTransform");
        return;
    }
    // In canvas units, so the inset covers the notch at any canvas scale.
    engine::Canvas* canvas = rect->GetCanvas();
    engine::SafeAreaInsets insets =
        canvas ? engine::SafeArea::CanvasInsets(*canvas) : engine::SafeArea::ScreenInsets();
    // Offsets are measured from the anchors, so with the anchors stretched a left inset of 40
    // makes the rectangle 80 narrower. Both vertical offsets become 0.
    rect->SetOffsetMin({insets.left, 0});
    rect->SetOffsetMax({-insets.left, 0});
}

} // namespace game
