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

RectTransform::RectTransform() {
    kind = uint8_t(kKind);
    // Its object's children now have a parent rectangle.
    InputsChanged();
}

RectTransform::~RectTransform() {
    InputsChanged();
}

void RectTransform::Describe(ComponentTypeBuilder<RectTransform>& b) {
    b.Property<Vector2>("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property<Vector2>("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property<Vector2>("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property<Vector2>("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property<Vector2>("anchoredPosition", &RectTransform::AnchoredPosition,
                           &RectTransform::SetAnchoredPosition);
}

namespace {
// Writes an input, and says so when its value changed (the same value written every frame, as
// a canvas's placement does, keeps the cache).
void WriteInput(Vector2& field, Vector2 value) {
    bool changed = field != value;
    field = value;
    if (changed) RectTransform::InputsChanged();
}
bool Going(const Component* c) {
    return c && c->state.destroying;
}
} // namespace

void RectTransform::SetAnchorMin(Vector2 anchor) {
    WriteInput(anchorMin, anchor);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    WriteInput(anchorMax, anchor);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    WriteInput(anchorMin, min);
    WriteInput(anchorMax, max);
}

void RectTransform::SetPivot(Vector2 value) {
    WriteInput(pivot, value);
}

void RectTransform::SetSizeDelta(Vector2 size) {
    WriteInput(sizeDelta, size);
}

void RectTransform::ResolveLinks() const {
    uint64_t now = LayoutStamp();
    if (linksStamp == now) {
        if (!Going(parentRect) && !Going(canvas) && !Going(ownCanvas)) return;
        // A component being destroyed is out of lookups at once, though its destructor (which
        // gives a new stamp) runs at the end of the frame: what was worked out from it is stale
        // here and below.
        InputsChanged();
        now = LayoutStamp();
    }
    Transform* parent = transform ? transform->Parent() : nullptr;
    parentRect = parent ? FindUIComponent<RectTransform>(*parent->gameObject) : nullptr;
    ownCanvas = transform ? FindUIComponent<Canvas>(*transform->gameObject) : nullptr;
    canvas = ownCanvas;
    for (Transform* t = parent; t && !canvas; t = t->Parent())
        canvas = FindUIComponent<Canvas>(*t->gameObject);
    linksStamp = now;
}

bool RectTransform::AncestorsCurrent(uint64_t now) const {
    // Each link was resolved at `now` when its owner's size was worked out at it; one going
    // above is found here before it is followed.
    for (const RectTransform* p = parentRect; p; p = p->parentRect)
        if (p->state.destroying || p->sizeStamp != now) return false;
    return true;
}

RectTransform* RectTransform::ParentRect() const {
    ResolveLinks();
    return parentRect;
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
    // The stamp matching means the links were resolved at it too, so parentRect is alive.
    uint64_t now = LayoutStamp();
    if (sizeStamp == now && AncestorsCurrent(now)) return size;
    Rect parent = ParentRectOrEmpty();
    size = {parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    sizeStamp = LayoutStamp();
    return size;
}

Rect RectTransform::GetRect() const {
    Vector2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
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
    Vector2 p = ReferencePoint(ParentRectOrEmpty()) + anchoredPosition;
    Vector3 local = transform->LocalPosition();
    if (p != local.XY()) transform->SetLocalPosition({p.x, p.y, local.z});
    lastLayout = p;
    laidOut = true;
    layoutStamp = LayoutStamp();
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
    Vector2 change = offset - OffsetMin();
    SetSizeDelta(sizeDelta - change);
    Vector2 a = AnchoredPosition();
    SetAnchoredPosition({a.x + change.x * (1 - pivot.x), a.y + change.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Vector2 change = offset - OffsetMax();
    SetSizeDelta(sizeDelta + change);
    Vector2 a = AnchoredPosition();
    SetAnchoredPosition({a.x + change.x * pivot.x, a.y + change.y * pivot.y});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parent = ParentRectOrEmpty();
    Vector2 next = sizeDelta;
    if (axis == 0)
        next.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else
        next.y = size - parent.height * (anchorMax.y - anchorMin.y);
    SetSizeDelta(next);
}

bool RectTransform::IsRootCanvasRect() const {
    ResolveLinks();
    return ownCanvas && ownCanvas->IsRootCanvas();
}

void RectTransform::ApplyLayout() {
    if (!transform) return;
    // A root canvas's rectangle is the screen's (or, in the world, what content made it).
    if (IsRootCanvasRect()) return;
    Vector3 local = transform->LocalPosition();
    uint64_t now = LayoutStamp();
    // Nothing it is placed from changed and no code moved it: it stands where it would go.
    if (laidOut && layoutStamp == now && AncestorsCurrent(now) && local.XY() == lastLayout) return;
    if (laidOut && local.XY() != lastLayout) anchoredPosition += local.XY() - lastLayout;
    Vector2 p = ReferencePoint(ParentRectOrEmpty()) + anchoredPosition;
    if (p != local.XY()) transform->SetLocalPosition({p.x, p.y, local.z});
    lastLayout = p;
    laidOut = true;
    layoutStamp = now;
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
    ResolveLinks();
    return canvas;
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
