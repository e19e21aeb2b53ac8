#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// A scroll view: dragging inside it moves `content` within `viewport` (default: this object's
// rectangle), along the enabled axes, kept so the content always covers the viewport (or
// stays inside it when smaller). After a drag the content glides on and slows down (inertia).
// Buttons inside still take taps; a drag that starts on one scrolls and lets the button go.
class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Velocity kept after one second of gliding.
    float decelerationRate = 0.135f;

    static void Describe(ComponentTypeBuilder<ScrollRect>& b);

    // Puts the content back where it was laid out (the top of a list) and stops it.
    void ResetToOrigin();
    Vector2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {}; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    bool LocalPoint(Vector2 screen, Vector2& local) const;
    // Moves the content to `position` (anchored), kept within the viewport's limits.
    void MoveTo(Vector2 position);
    // How far the content must move to be within limits if it were at its current place.
    Vector2 Correction() const;

    Vector2 origin;
    bool haveOrigin = false;
    bool dragging = false;
    Vector2 dragStartLocal;
    Vector2 contentStart;
    Vector2 velocity;
    Vector2 lastPosition;
};

} // namespace engine
