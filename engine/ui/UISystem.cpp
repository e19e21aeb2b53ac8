#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/AnimatorSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISpace.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
UISystem* current = nullptr;

Affine2 LocalToWorld(const Transform& t) {
    Vector3 o = t.TransformPoint({0, 0, 0});
    Vector3 x = t.TransformPoint({1, 0, 0});
    Vector3 y = t.TransformPoint({0, 1, 0});
    return Affine2::FromPoints(o.XY(), x.XY(), y.XY());
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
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
    if (current == this) current = nullptr;
}

UISystem* UISystem::Get() {
    if (current) return current;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* existing = engine->GetSystem<UISystem>()) return current = existing;
    auto made = std::make_unique<UISystem>();
    UISystem* system = made.get();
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
        if (Band(a) != Band(b)) return Band(a) < Band(b);
        return a->sortingOrder < b->sortingOrder;
    };
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && before(roots[j], roots[j - 1]); --j)
            std::swap(roots[j], roots[j - 1]);
}

void UISystem::Refresh() {
    SortCanvases();
    items.clear();
    clips.clear();
    for (Canvas* canvas : roots) {
        Guarded(*canvas, "UpdatePlacement", [canvas] { canvas->UpdatePlacement(); });
        Walk(canvas->transform, canvas->WorldToScreen(), 1, true, -1);
    }
}

void UISystem::Walk(Transform* t, const Affine2& toScreen, float alpha, bool blocks, int clip) {
    GameObject* go = t->gameObject;
    if (!go->ActiveInHierarchy()) return;
    const auto& components = go->Components();
    RectTransform* rect = nullptr;
    for (const auto& c : components) {
        if (c->state.destroying) continue;
        if (auto* r = dynamic_cast<RectTransform*>(c.get())) {
            rect = r;
            r->ApplyLayout();
        } else if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->Enabled()) {
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
            blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
        }
    }
    if (rect) {
        for (const auto& c : components) {
            auto* mask = dynamic_cast<RectMask2D*>(c.get());
            if (!mask || !mask->Enabled()) continue;
            Rect r = rect->ScreenRect();
            clips.push_back(clip >= 0 ? Intersect(clips[clip], r) : r);
            clip = int(clips.size()) - 1;
            break;
        }
    }
    bool haveMap = false;
    Affine2 localToScreen;
    for (const auto& c : components) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->Enabled() || g->state.destroying) continue;
        if (!haveMap) {
            localToScreen = toScreen * LocalToWorld(*t);
            haveMap = true;
        }
        items.push_back({g, localToScreen, alpha, blocks && g->raycastTarget, clip});
    }
    for (Transform* child : t->Children())
        Walk(child, toScreen, alpha, blocks, clip);
}

Graphic* UISystem::Raycast(Vector2 screen) const {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->raycast) continue;
        if (it->clip >= 0 && !clips[it->clip].Contains(screen.x, screen.y)) continue;
        Vector2 local;
        if (!UISpace::Invert(it->localToScreen, screen, local)) continue;
        if (it->graphic->HitLocal(local)) return it->graphic;
    }
    return nullptr;
}

void UISystem::Render() {
    Refresh();
    DrawList* list = target;
    if (!list) {
        RenderSystem* render = RenderSystem::Get();
        if (!render || !render->Target()) return; // nothing would show it
        list = &render->Overlay();
        if (!render->DrawsThisFrame()) {
            // A frame nobody looks at (headless): only what drawing keeps up besides pixels.
            for (const Item& item : items) {
                UIDrawContext context{*list, item.localToScreen, item.alpha};
                Graphic* g = item.graphic;
                Guarded(*g, "DrawSkipped", [&] { g->DrawSkipped(context); });
            }
            return;
        }
    }
    int activeClip = -1;
    for (const Item& item : items) {
        if (item.clip != activeClip) {
            if (activeClip >= 0) list->PopClipRect();
            if (item.clip >= 0) {
                const Rect& r = clips[item.clip];
                list->PushClipRect(
                    {int(r.x), int(r.y), int(r.width + 0.999f), int(r.height + 0.999f)});
            }
            activeClip = item.clip;
        }
        UIDrawContext context{*list, item.localToScreen, item.alpha};
        Graphic* g = item.graphic;
        Guarded(*g, "Draw", [&] { g->Draw(context); });
    }
    if (activeClip >= 0) list->PopClipRect();
}

} // namespace engine
