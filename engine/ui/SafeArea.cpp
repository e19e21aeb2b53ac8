/*
 * Measures how far the safe area lies inside each screen edge, converts that to canvas units and
 * insets a rectangle by it.
 */
#include "engine/ui/SafeArea.h"

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::SafeArea {

SafeAreaInsets ScreenInsets() {
    Rect area = Screen::SafeArea();
    float w = float(Screen::Width()), h = float(Screen::Height());
    // Screen pixels count from the top left.
    return {std::max(0.0f, area.x), std::max(0.0f, w - area.XMax()), std::max(0.0f, area.y),
            std::max(0.0f, h - area.YMax())};
}

SafeAreaInsets CanvasInsets(const Canvas& canvas) {
    SafeAreaInsets px = ScreenInsets();
    float scale = canvas.ScaleFactor();
    // Keeps the division defined; the insets then stay in pixels. At scale 3, 90 pixels become 30
    // units.
    if (scale <= 0) scale = 1;
    return {px.left / scale, px.right / scale, px.top / scale, px.bottom / scale};
}

void Fit(RectTransform& rect, bool horizontal, bool vertical) {
    Canvas* canvas = rect.GetCanvas();
    SafeAreaInsets in = canvas ? CanvasInsets(*canvas) : ScreenInsets();
    // Anchors go first, because the offset setters place the Transform from them.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({horizontal ? in.left : 0, vertical ? in.bottom : 0});
    // Negative moves the top right corner inward.
    rect.SetOffsetMax({horizontal ? -in.right : 0, vertical ? -in.top : 0});
}

} // namespace engine::SafeArea
