/*
 * Keeps the list of canvases and, each frame, turns their object trees into a flat list of items
 * in drawing order, with the clip rectangles they refer to by index. Refresh sorts and places the
 * root canvases, then Walk lays out each object before its children and appends its graphics.
 * Render draws that list forwards and Raycast searches it backwards, so what is seen on top is
 * also hit first. PrepareInput and the end of the frame drop the list, and Raycast builds it again
 * on demand. A layout stamp lets PrepareInput skip layout when nothing changed.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Guard.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISpace.h"
#include "engine/ui/detail/AnimatorSystem.h"
#include "engine/ui/detail/UIKind.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
UISystem* current = nullptr;

// Three mapped points, the origin and one unit along x and y, are enough to fix a 2D affine map; z
// is dropped.
Affine2 LocalToWorld(const Transform& t) {
    Vector3 o = t.TransformPoint({0, 0, 0});
    Vector3 x = t.TransformPoint({1, 0, 0});
    Vector3 y = t.TransformPoint({0, 1, 0});
    return Affine2::FromPoints(o.XY(), x.XY(), y.XY());
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that don't meet get size 0 instead of a negative one: spans 0 to 10 and 20 to 30
    // give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Camera canvases sit under the overlay ones; then by sorting order.
int Band(const Canvas* c) {
    return c->EffectiveMode() == CanvasRenderMode::ScreenSpaceOverlay ? 1 : 0;
}
} // namespace

UISystem::UISystem() {
    current = this;
    canvases.reserve(16);
    roots.reserve(16);
    items.reserve(256);
    clips.reserve(16);
}

UISystem::~UISystem() {
    // A newer instance may have taken over `current`, so only the one it points at clears it.
    if (current == this) current = nullptr;
}

UISystem* UISystem::Get() {
    if (current) return current;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* existing = engine->GetSystem<UISystem>()) return current = existing;
    auto made = std::make_unique<UISystem>();
    UISystem* system = made.get();
    // The constructor has already set `current`, so when the systems fetched below ask for the UI
    // they get this instance and the calls don't recurse.
    engine->AdoptSystem(std::move(made));
    // Everything the UI works with comes at once: the engine walks its systems in each phase,
    // and one made during that walk (a first canvas shown by an animation event) would be
    // added under its feet.
    EventSystem::Get();
    AnimatorSystem::Get();
    InputSystem::Current();
    RenderSystem::Get();
    return system;
}

void UISystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end())
        canvases.push_back(canvas);
}

void UISystem::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases, canvas);
}

void UISystem::SortCanvases() {
    roots.clear();
    for (Canvas* c : canvases)
        if (c->IsRootCanvas()) roots.push_back(c);
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer every frame.
    auto before = [](const Canvas* a, const Canvas* b) {
        // The band outranks the sorting order: an overlay canvas with order -5 still comes after a
        // camera canvas with order 10.
        if (Band(a) != Band(b)) return Band(a) < Band(b);
        return a->sortingOrder < b->sortingOrder;
    };
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && before(roots[j], roots[j - 1]); --j)
            std::swap(roots[j], roots[j - 1]);
}

void UISystem::Forget() {
    items.clear();
    clips.clear();
    listed = false;
}

// Without `layOut` the stamp stays untouched, so PrepareInput can still tell whether anything
// changed since the last real pass.
void UISystem::PlaceCanvases(bool layOut) {
    SortCanvases();
    for (Canvas* canvas : roots) {
        Guarded(*canvas, "UpdatePlacement", [canvas] { canvas->UpdatePlacement(); });
        if (layOut) LayOutTree(canvas->transform);
    }
    if (layOut) laidOutAt = RectTransform::LayoutStamp();
}

void UISystem::Refresh() {
    SortCanvases();
    Forget();
    for (Canvas* canvas : roots) {
        Guarded(*canvas, "UpdatePlacement", [canvas] { canvas->UpdatePlacement(); });
        Walk(canvas->transform, canvas->WorldToScreen(), 1, true, -1);
    }
    listed = true;
    laidOutAt = RectTransform::LayoutStamp();
}

// The list is dropped even when the layout turns out to be current, so the next Raycast works from
// fresh items.
void UISystem::PrepareInput() {
    Forget();
    PlaceCanvases(false);
    // Unchanged since the last pass, every element stands where the layout would put it (one
    // moved by code keeps its place until the next pass reads the move back).
    if (RectTransform::LayoutStamp() == laidOutAt) return;
    for (Canvas* canvas : roots)
        LayOutTree(canvas->transform);
    laidOutAt = RectTransform::LayoutStamp();
}

// An inactive object ends the descent, leaving its whole subtree as it was. The object's own
// rectangle is applied before its children's, which depend on it.
void UISystem::LayOutTree(Transform* t) {
    GameObject* go = t->gameObject;
    if (!go->ActiveInHierarchy()) return;
    for (const auto& c : go->Components())
        if (IsUIKind(*c, UIKind::RectTransform) && !c->state.destroying)
            static_cast<RectTransform*>(c.get())->ApplyLayout();
    for (Transform* child : t->Children())
        LayOutTree(child);
}

// Alpha, blocks and clip are passed by value: what a group or mask changes here reaches this
// object's graphics and its descendants, but not its siblings.
void UISystem::Walk(Transform* t, const Affine2& toScreen, float alpha, bool blocks, int clip) {
    GameObject* go = t->gameObject;
    if (!go->ActiveInHierarchy()) return;
    const auto& components = go->Components();
    RectTransform* rect = nullptr;
    bool masked = false, drawn = false;
    for (const auto& c : components) {
        switch (UIKind(c->kind)) {
        case UIKind::RectTransform:
            if (c->state.destroying) break;
            rect = static_cast<RectTransform*>(c.get());
            rect->ApplyLayout();
            break;
        case UIKind::CanvasGroup: {
            if (c->state.destroying || !c->Enabled()) break;
            auto* g = static_cast<CanvasGroup*>(c.get());
            // A group at 0.5 inside another at 0.5 gives 0.25; with ignoreParentGroups it gives
            // 0.5, whatever lies above.
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
            blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
            break;
        }
        case UIKind::RectMask2D:
            masked = masked || c->Enabled();
            break;
        case UIKind::Graphic:
            drawn = true;
            break;
        default:
            break;
        }
    }
    // Waits until the component loop is over, so the mask reads the rectangle after layout
    // wherever the two components stand in the list. The object's own graphics are clipped too.
    if (rect && masked) {
        Rect r = rect->ScreenRect();
        // Storing the intersection with the enclosing clip means an item needs just one index,
        // however deeply masks are nested.
        clips.push_back(clip >= 0 ? Intersect(clips[clip], r) : r);
        clip = int(clips.size()) - 1;
    }
    if (drawn) {
        bool haveMap = false;
        Affine2 localToScreen;
        for (const auto& c : components) {
            if (!IsUIKind(*c, UIKind::Graphic) || !c->Enabled() || c->state.destroying) continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (!haveMap) {
                // Computed after ApplyLayout, which may move the transform, and once for all
                // graphics on the object.
                localToScreen = toScreen * LocalToWorld(*t);
                haveMap = true;
            }
            items.push_back({g, localToScreen, alpha, blocks && g->raycastTarget, clip});
        }
    }
    // Children are listed after their parent's graphics, so they draw over it, and later siblings
    // draw over earlier ones.
    for (Transform* child : t->Children())
        Walk(child, toScreen, alpha, blocks, clip);
}

Graphic* UISystem::Raycast(Vector2 screen) {
    // Tests the flag, not whether `items` is empty: a UI with nothing to draw would otherwise be
    // walked again at every query.
    if (!listed) Refresh();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->raycast) continue;
        if (it->clip >= 0 && !clips[it->clip].Contains(screen.x, screen.y)) continue;
        Vector2 local;
        // An element scaled to nothing has no inverse map and can't be hit.
        if (!UISpace::Invert(it->localToScreen, screen, local)) continue;
        if (it->graphic->HitLocal(local)) return it->graphic;
    }
    return nullptr;
}

// An explicit draw list takes precedence and leaves `render` null, so the skipped-frame branch
// applies only to the render system's overlay.
void UISystem::Render() {
    DrawList* list = target;
    RenderSystem* render = nullptr;
    if (!list) {
        render = RenderSystem::Get();
        if (render && render->Target()) list = &render->Overlay();
    }
    if (!list) {
        // Nothing would show it: lay out all the same, since code reads where elements are.
        Forget();
        PlaceCanvases(true);
        return;
    }
    Refresh();
    if (render && !render->DrawsThisFrame()) {
        // A frame nobody looks at (headless): only what drawing keeps up besides pixels.
        for (const Item& item : items) {
            UIDrawContext context{*list, item.localToScreen, item.alpha};
            Graphic* g = item.graphic;
            Guarded(*g, "DrawSkipped", [&] { g->DrawSkipped(context); });
        }
        return;
    }
    // At most one clip is pushed at a time, since Walk has already intersected nested ones.
    // Neighbouring items with the same index share it.
    int activeClip = -1;
    for (const Item& item : items) {
        if (item.clip != activeClip) {
            if (activeClip >= 0) list->PopClipRect();
            if (item.clip >= 0) {
                const Rect& r = clips[item.clip];
                // Adding 0.999 before the cast rounds a fractional size up: 10.2 becomes 11, while
                // 10 stays 10.
                list->PushClipRect(
                    {int(r.x), int(r.y), int(r.width + 0.999f), int(r.height + 0.999f)});
            }
            activeClip = item.clip;
        }
        UIDrawContext context{*list, item.localToScreen, item.alpha};
        Graphic* g = item.graphic;
        Guarded(*g, "Draw", [&] { g->Draw(context); });
    }
    // The last item's clip is still pushed here, and would otherwise stay on the list for whatever
    // is drawn next.
    if (activeClip >= 0) list->PopClipRect();
}

} // namespace engine
