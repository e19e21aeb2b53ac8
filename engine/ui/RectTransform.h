#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"
#include "engine/ui/detail/UIKind.h"

#include <cstdint>

namespace engine {

class Canvas;

// The rectangle of a UI element inside its parent's rectangle. Anchors (fractions of the
// parent's rectangle) pin the element's corners; sizeDelta adds to the size the anchors span;
// anchoredPosition places the pivot relative to the anchors' reference point. Position, rotation
// and scale live on the object's Transform as for any object: the layout writes the local
// position, and a local position written by game code (a dragged stick) is read back into
// anchoredPosition at the next layout, so both ways of moving an element work. Sibling order
// is draw order: later siblings draw on top and take pointers first.
class RectTransform final : public Component {
public:
    static constexpr UIKind kKind = UIKind::RectTransform;

    RectTransform();
    ~RectTransform() override;

    static void Describe(ComponentTypeBuilder<RectTransform>& b);

    // The inputs of the rectangle. Written through these, so that rectangles read from the
    // cache are never stale.
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 size);

    Vector2 AnchoredPosition() const;
    // Moves the element now (its Transform follows at once).
    void SetAnchoredPosition(Vector2 position);
    // The corners' offsets from their anchors (bottom left, top right).
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    // Sets the size along one axis (0 = x, 1 = y) for the current anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in this element's own local space (the pivot at the origin).
    Rect GetRect() const;
    Vector2 Size() const;
    // World corners: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Local (own rectangle space) to screen pixels, through the canvas; identity-like when not
    // under a canvas.
    Affine2 LocalToScreen() const;
    // The smallest screen-pixel rectangle (origin top left, y down) around the element.
    Rect ScreenRect() const;
    // True when a screen point (pixels, y down) falls inside the rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

    // The canvas this element is drawn by (the nearest one above it, itself included).
    Canvas* GetCanvas() const;
    RectTransform* ParentRect() const;

    // Draws last among its siblings.
    void BringToFront();

    // Places the Transform from the anchors and the parent's rectangle (the layout pass calls
    // this top down; game code may call it after changing anchors).
    void ApplyLayout();

    void OnEnable() override;

    // Rectangles are cached, each with the layout stamp it was worked out at: any change to
    // what feeds one (an input above, which objects carry rectangles or canvases, the shape of
    // the tree) gives a new stamp, and the next read works it out again.
    static uint64_t LayoutStamp() {
        return (uint64_t(inputsVersion) << 32) | Transform::HierarchyVersion();
    }
    // Something a rectangle depends on changed (the UI's own types call this).
    static void InputsChanged() { ++inputsVersion; }

private:
    Vector2 ReferencePoint(const Rect& parent) const;
    Rect ParentRectOrEmpty() const;
    void ResolveLinks() const;
    bool AncestorsCurrent(uint64_t now) const;
    bool IsRootCanvasRect() const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition;
    Vector2 lastLayout; // the local position the layout last wrote
    bool laidOut = false;
    uint64_t layoutStamp = 0; // when lastLayout was worked out

    // The cache: the parent's rectangle, the canvases above, and the size.
    mutable uint64_t linksStamp = 0;
    mutable RectTransform* parentRect = nullptr;
    mutable Canvas* canvas = nullptr;    // the nearest above, this object's included
    mutable Canvas* ownCanvas = nullptr; // on this object
    mutable uint64_t sizeStamp = 0;
    mutable Vector2 size;

    static inline uint32_t inputsVersion = 1; // stamps of 0 never match
};

} // namespace engine
