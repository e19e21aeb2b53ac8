#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/Affine2.h"
#include "engine/ui/detail/UIKind.h"

namespace engine {

class DrawList;
class RectTransform;

// What a UI element gets for drawing: the list, its local-to-screen map and the alpha of the
// canvas groups above it.
struct UIDrawContext {
    DrawList& list;
    Affine2 localToScreen;
    float groupAlpha = 1;
};

// Base of everything a canvas draws (images, texts). Drawn in hierarchy order while enabled on
// an active object; with raycastTarget it takes pointers over its rectangle, so it also blocks
// whatever lies under it.
class Graphic : public Component {
public:
    static constexpr UIKind kKind = UIKind::Graphic;

    Graphic() { kind = uint8_t(kKind); }

    Color color = Color::White();
    bool raycastTarget = true;
    // A multiplier on `color` that widgets set for their states (a pressed button darkens its
    // image) without touching the colour content and animations own.
    Color stateTint = Color::White();

    static void Describe(ComponentTypeBuilder<Graphic>& b);

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // What is drawn: colour, state tint and the canvas groups' alpha.
    Color DrawColor(float groupAlpha) const {
        Color c = color * stateTint;
        c.a *= groupAlpha;
        return c;
    }
    RectTransform* Rect() const;
    virtual void Draw(const UIDrawContext& context) = 0;
    // Called instead of Draw on a frame that is not drawn (headless): keep up whatever Draw
    // keeps up besides the triangles, so the next drawn frame looks as if none were skipped.
    virtual void DrawSkipped(const UIDrawContext& /*context*/) {}
    // Whether a point in the element's own local space takes the pointer (default: inside the
    // rectangle).
    virtual bool HitLocal(Vector2 local) const;
    // The size content would look right at (a sprite's pixels, a text's extent).
    virtual Vector2 PreferredSize() const { return {0, 0}; }
    void SetNativeSize();

    void Awake() override;
};

} // namespace engine
