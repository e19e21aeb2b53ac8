#pragma once

namespace engine {

class Canvas;
class RectTransform;

// How far the screen's notches and rounded corners reach in from each edge, for keeping UI
// clear of them.
struct SafeAreaInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

namespace SafeArea {

// In screen pixels, from the screen's safe area (none on the desktop).
SafeAreaInsets ScreenInsets();
// In `canvas` units (the pixels divided by the canvas's scale).
SafeAreaInsets CanvasInsets(const Canvas& canvas);
// Makes `rect` fill its parent less the insets of the chosen sides, in its canvas's units.
void Fit(RectTransform& rect, bool horizontal = true, bool vertical = true);

} // namespace SafeArea
} // namespace engine
