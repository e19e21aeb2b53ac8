#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ValueTraits.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Affine2.h"
#include "engine/ui/detail/UIKind.h"

#include <cstdint>

namespace engine {

class Camera;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <> struct EnumNames<CanvasRenderMode> {
    static constexpr const char* const names[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera",
                                                  "WorldSpace"};
    static constexpr int count = 3;
};
template <> struct EnumNames<CanvasScaleMode> {
    static constexpr const char* const names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
    static constexpr int count = 2;
};

// The root of a tree of UI elements and how it meets the screen.
//
// Screen overlay: drawn over everything, its rectangle is the screen. Its elements' world space
// is the screen's pixels (origin top left, y down, as pointer positions and
// Camera::WorldToScreenPoint), so a rectangle's world position is where it shows and its lossy
// scale is pixels per canvas unit (negative in y, since canvas units count up). Screen camera:
// the same rectangle placed in the world in front
// of `worldCamera` (`planeDistance` ahead of it) and scaled to fill its view, so its elements
// have world positions comparable with level objects; without a camera it falls back to
// overlay. World space: the canvas sits in the world as its Transform says, drawn through
// `worldCamera` (or the main camera).
//
// Scaling (screen modes): with ScaleWithScreenSize the canvas is `referenceResolution` units
// along the matched side: `matchWidthOrHeight` 0 keeps the width, 1 the height, between blends
// the two (logarithmically). ConstantPixelSize uses `scaleFactor` as is.
//
// A canvas under another canvas is part of it (draw order and scale come from the root).
// Root canvases draw in sortingOrder, camera canvases before overlay ones.
class Canvas final : public Component {
public:
    static constexpr UIKind kKind = UIKind::Canvas;

    Canvas();
    ~Canvas() override;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;

    static void Describe(ComponentTypeBuilder<Canvas>& b);

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The mode in effect: a camera canvas without a camera is an overlay.
    CanvasRenderMode EffectiveMode() const;
    // Screen pixels per canvas unit (screen modes), from the screen size.
    float ScaleFactor() const;
    // The camera this canvas is seen through; null for an overlay.
    Camera* RenderCamera() const;
    // The canvas's world space to screen pixels (origin top left, y down).
    Affine2 WorldToScreen() const;
    // A screen point on the canvas's plane, in the canvas's world space.
    Vector3 ScreenToWorld(Vector2 screen) const;
    RectTransform* Rect() const;

    // Sizes and places the root of a screen canvas for the current screen (the UI system calls
    // this every frame before layout).
    void UpdatePlacement();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const Canvas* Root() const;

    // The topmost canvas above (or this), with the layout stamp it was found at.
    mutable uint64_t rootStamp = 0;
    mutable const Canvas* root = nullptr;
};

} // namespace engine
