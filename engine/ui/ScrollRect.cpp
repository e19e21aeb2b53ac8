/*
 * Moves a content rectangle within a viewport by dragging, then lets it coast. Drag events become
 * points in the viewport's space and give MoveTo a target, which it applies and then pulls back
 * within bounds. LateUpdate measures velocity from the content's real movement during a drag and
 * spends it once the drag ends.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISpace.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollRect::Describe(ComponentTypeBuilder<ScrollRect>& b) {
    ENGINE_FIELDS(b, content, viewport, horizontal, vertical, inertia, decelerationRate);
    ENGINE_METHODS(b, ResetToOrigin);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject->GetComponent<RectTransform>();
}

void ScrollRect::Start() {
    if (RectTransform* c = content.Get()) {
        origin = c->AnchoredPosition();
        haveOrigin = true;
    }
}

void ScrollRect::OnDisable() {
    dragging = false;
    velocity = {};
}

void ScrollRect::ResetToOrigin() {
    velocity = {};
    dragging = false;
    RectTransform* c = content.Get();
    if (!c) return;
    // Without a recorded origin the present position becomes it, so the content stays where it is.
    if (!haveOrigin) {
        origin = c->AnchoredPosition();
        haveOrigin = true;
    }
    c->SetAnchoredPosition(origin);
}

bool ScrollRect::LocalPoint(Vector2 screen, Vector2& local) const {
    RectTransform* view = View();
    return view && UISpace::ScreenToLocalInRectangle(*view, screen, local);
}

Vector2 ScrollRect::Correction() const {
    RectTransform* c = content.Get();
    RectTransform* view = View();
    if (!c || !view) return {};
    Rect v = view->GetRect();
    Rect r = c->GetRect();
    // The content's corners in the viewport's space.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const Vector2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}};
    for (Vector2 p : corners) {
        Vector3 world = c->transform->TransformPoint({p.x, p.y, 0});
        Vector3 local = view->transform->InverseTransformPoint(world);
        x0 = std::min(x0, local.x);
        y0 = std::min(y0, local.y);
        x1 = std::max(x1, local.x);
        y1 = std::max(y1, local.y);
    }
    auto axis = [](float contentMin, float contentMax, float viewMin, float viewMax) {
        // These shifts align the minimum edges and the maximum edges; any shift between them is
        // allowed, and the one nearest zero is taken. With a view of 0..100, content at 10..210
        // gives -10 and -110, so it moves by -10. Ordering the two also covers content smaller
        // than the view, which is kept inside it.
        float a = viewMin - contentMin, b = viewMax - contentMax;
        float lo = std::min(a, b), hi = std::max(a, b);
        return std::clamp(0.0f, lo, hi);
    };
    return {axis(x0, x1, v.x, v.XMax()), axis(y0, y1, v.y, v.YMax())};
}

void ScrollRect::MoveTo(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->AnchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    c->SetAnchoredPosition(position);
    // Corrections are in the viewport's space; the content is normally its direct child, so
    // the two agree up to the content parent's scale.
    Vector2 fix = Correction();
    if (fix.x != 0 || fix.y != 0) {
        Vector3 scale =
            c->transform->Parent() ? c->transform->Parent()->LossyScale() : Vector3::One();
        Vector3 viewScale = View()->transform->LossyScale();
        // Converts viewport units to the content parent's units: with a viewport scale of 2 and a
        // parent scale of 1, a fix of 10 becomes 20.
        Vector2 k{scale.x != 0 ? viewScale.x / scale.x : 1,
                  scale.y != 0 ? viewScale.y / scale.y : 1};
        Vector2 p = c->AnchoredPosition();
        c->SetAnchoredPosition({p.x + fix.x * k.x, p.y + fix.y * k.y});
        // Coasting stops on the axis that met its bound, while the other goes on.
        if (fix.x != 0) velocity.x = 0;
        if (fix.y != 0) velocity.y = 0;
    }
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    // From where the finger went down, so the content follows it exactly.
    if (!c || !LocalPoint(data.pressPosition, dragStartLocal)) return;
    if (!haveOrigin) {
        origin = c->AnchoredPosition();
        haveOrigin = true;
    }
    dragging = true;
    velocity = {};
    contentStart = c->AnchoredPosition();
    // Keeps movement from before the drag out of the first velocity sample.
    lastPosition = contentStart;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging) return;
    Vector2 local;
    if (!LocalPoint(data.position, local)) return;
    // Measured from the start of the drag rather than added up per event, so a correction at a
    // bound leaves no lasting gap between finger and content.
    MoveTo(contentStart + (local - dragStartLocal));
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    Vector2 position = c->AnchoredPosition();
    if (dragging) {
        // The speed the finger gives it, smoothed over a few frames.
        if (dt > 0) {
            Vector2 v = (position - lastPosition) / dt;
            // Goes halfway to the new sample each frame: from rest, a steady 100 gives 50, 75,
            // 87.5.
            velocity = velocity + (v - velocity) * 0.5f;
        }
    } else if (inertia && (velocity.x != 0 || velocity.y != 0) && dt > 0) {
        // The rate is the share of speed kept per second, whatever the frame rate: 0.25 over half
        // a second keeps half.
        velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (velocity.SqrLength() < 1) velocity = {};
        MoveTo(position + velocity * dt);
    } else {
        velocity = {};
    }
    // Read again, since MoveTo may have changed the position.
    lastPosition = c->AnchoredPosition();
}

} // namespace engine
