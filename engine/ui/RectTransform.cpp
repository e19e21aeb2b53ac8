/*
 * Turns anchors, pivot and sizeDelta into a size and a local position, and maps the resulting
 * rectangle to world and screen space. Sizes are never stored: Size asks the parent's GetRect,
 * which asks its own parent, so a read follows the current fields up the hierarchy. The position
 * is stored twice, as anchoredPosition and in the Transform, and lastLayout ties the two together.
 * ApplyLayout and SetAnchoredPosition are the methods that write the Transform, and both must
 * record what they wrote there.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISpace.h"

#include <algorithm>

namespace engine {

namespace {
// Each axis has its own factor, so a pivot can serve directly as the weight between two anchors.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Affine2 LocalToWorld(const Transform& t) {
    // An affine map is fixed by where it sends the origin and the two unit points; the world z is
    // dropped.
    Vector3 o = t.TransformPoint({0, 0, 0});
    Vector3 x = t.TransformPoint({1, 0, 0});
    Vector3 y = t.TransformPoint({0, 1, 0});
    return Affine2::FromPoints(o.XY(), x.XY(), y.XY());
}
} // namespace

void RectTransform::Describe(ComponentTypeBuilder<RectTransform>& b) {
    b.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Property<Vector2>("anchoredPosition", &RectTransform::AnchoredPosition,
                           &RectTransform::SetAnchoredPosition);
}

RectTransform* RectTransform::ParentRect() const {
    // Looks at the direct parent only. A plain object in between gives null, and the anchors then
    // span an empty rectangle, which leaves sizeDelta as the whole size.
    Transform* parent = transform ? transform->Parent() : nullptr;
    return parent ? parent->gameObject->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectOrEmpty() const {
    RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : Rect{};
}

Vector2 RectTransform::ReferencePoint(const Rect& parent) const {
    // With split anchors the pivot picks the point between them. For a parent from x = -100 with
    // width 200, anchors 0 and 1 and pivot 0.25 give -100 + 200 * 0.25 = -50.
    Vector2 anchor = Lerp2(anchorMin, anchorMax, pivot);
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Vector2 RectTransform::Size() const {
    Rect parent = ParentRectOrEmpty();
    // A parent 200 wide with anchors 0 to 1 and a sizeDelta of -20 gives 180; with equal anchors
    // the parent's size drops out.
    return {parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::GetRect() const {
    Vector2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchoredPosition() const {
    if (!laidOut || !transform) return anchoredPosition;
    // Moved through its Transform since the last layout: that move counts.
    Vector2 local = transform->LocalPosition().XY();
    return anchoredPosition + (local - lastLayout);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition = position;
    // Content sets fields before the object wakes; the first layout places it then.
    if (!state.awake || !transform) return;
    // The stored value is already replaced, so any unread move of the Transform is discarded here,
    // unlike in ApplyLayout.
    Vector2 p = ReferencePoint(ParentRectOrEmpty()) + anchoredPosition;
    Vector3 local = transform->LocalPosition();
    if (p != local.XY()) transform->SetLocalPosition({p.x, p.y, local.z});
    // Must match what the Transform now holds, or AnchoredPosition would add this move a second
    // time.
    lastLayout = p;
    laidOut = true;
}

Vector2 RectTransform::OffsetMin() const {
    Vector2 a = AnchoredPosition();
    return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    Vector2 a = AnchoredPosition();
    return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // Taken before sizeDelta changes, since OffsetMin depends on it. The opposite corner stays
    // put: with size 100, pivot 0.5 and position 0, moving the offset from -50 to -30 gives size
    // 80 and position 10, so OffsetMax remains 50.
    Vector2 change = offset - OffsetMin();
    sizeDelta -= change;
    Vector2 a = AnchoredPosition();
    SetAnchoredPosition({a.x + change.x * (1 - pivot.x), a.y + change.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Vector2 change = offset - OffsetMax();
    sizeDelta += change;
    Vector2 a = AnchoredPosition();
    SetAnchoredPosition({a.x + change.x * pivot.x, a.y + change.y * pivot.y});
}

void RectTransform::SetSizeDelta(Vector2 size) {
    // The pivot's place does not depend on this element's size, so its own Transform needs no
    // update.
    sizeDelta = size;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parent = ParentRectOrEmpty();
    // Solves Size for sizeDelta. An axis value other than 0 is taken as y.
    if (axis == 0)
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::ApplyLayout() {
    if (!transform) return;
    // A root canvas's rectangle is the screen's (or, in the world, what content made it).
    if (Canvas* canvas = gameObject->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return;
    Vector3 local = transform->LocalPosition();
    // Reads outside moves back before the position is recomputed, or the layout would undo them.
    // Before the first layout there is no lastLayout to compare with.
    if (laidOut && local.XY() != lastLayout) anchoredPosition += local.XY() - lastLayout;
    Vector2 p = ReferencePoint(ParentRectOrEmpty()) + anchoredPosition;
    if (p != local.XY()) transform->SetLocalPosition({p.x, p.y, local.z});
    lastLayout = p;
    laidOut = true;
}

void RectTransform::OnEnable() {
    // Shown under a parent whose size changed meanwhile: place it before anyone reads it.
    ApplyLayout();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = GetRect();
    out[0] = transform->TransformPoint({r.x, r.y, 0});
    out[1] = transform->TransformPoint({r.x, r.YMax(), 0});
    out[2] = transform->TransformPoint({r.XMax(), r.YMax(), 0});
    out[3] = transform->TransformPoint({r.XMax(), r.y, 0});
}

Canvas* RectTransform::GetCanvas() const {
    for (Transform* t = transform; t; t = t->Parent())
        if (auto* canvas = t->gameObject->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

Affine2 RectTransform::LocalToScreen() const {
    Affine2 toWorld = LocalToWorld(*transform);
    Canvas* canvas = GetCanvas();
    return canvas ? canvas->WorldToScreen() * toWorld : toWorld;
}

Rect RectTransform::ScreenRect() const {
    Affine2 m = LocalToScreen();
    Rect r = GetRect();
    // All four corners are needed because rotation or a flipped axis can make any of them the
    // extreme one.
    Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.YMax()}),
                          m.Apply({r.XMax(), r.YMax()}), m.Apply({r.XMax(), r.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // Tests in local space, so a rotated element is hit by its true shape and not by its
    // ScreenRect. A failed inversion counts as a miss.
    return UISpace::Invert(LocalToScreen(), screen, local) && GetRect().Contains(local.x, local.y);
}

void RectTransform::BringToFront() {
    transform->SetAsLastSibling();
}

} // namespace engine
