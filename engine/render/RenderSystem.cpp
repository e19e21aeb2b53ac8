/*
 * Turns the scene into pixels once per frame. Collect walks the objects into sorted keys,
 * per-layer light and an ordered camera list; BuildList then fills a draw list for each camera
 * from these, and Render submits it to the SDL target. BuildList also stamps each renderer a
 * camera sees with the current `frame` number, which UpdateVisibility compares afterwards to find
 * what appeared or vanished, so the steps must keep this order. The target may belong to the
 * caller or be the offscreen one made here; only the latter is destroyed here.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Guard.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Both arguments are performance counter ticks: 20,000 ticks at 10,000,000 a second give 2 ms.
double Milliseconds(uint64_t from, uint64_t to) {
    return double(to - from) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

// The bars around the column: a near-black slate, quieter than anything in the game.
constexpr uint8_t kBarColor[3] = {20, 22, 30};

// Fractions are cut off, so a column at 100.7 starts at pixel 100. Drawing, screenshots and
// ReadPixel all go through here and so agree on the same pixels.
SDL_Rect ColumnPixels() {
    Rect c = Screen::Column();
    return {int(c.x), int(c.y), int(c.width), int(c.height)};
}
} // namespace

RenderSystem::RenderSystem() {
    // Starting room, not limits: clearing a vector keeps its storage, so ordinary frames need not
    // allocate again.
    keys.reserve(1024);
    visible.reserve(256);
    becameVisible.reserve(64);
    becameInvisible.reserve(64);
    sortedCameras.reserve(8);
    layerLight.reserve(32);
    layerLit.reserve(32);
    worldList.Reserve(8192, 12288);
    overlay.Reserve(4096, 6144);
    screenshotPath.reserve(256);
}

RenderSystem::~RenderSystem() {
    // Renderers can outlive the system, and those on the visible list still point back to it.
    for (Renderer* r : visible)
        r->renderState.system = nullptr;
    if (ownRenderer) {
        // SDL destroys a renderer's textures along with it, so Texture has to drop its references
        // first. The surface goes last because the software renderer draws into it.
        Texture::ForgetRenderer(ownRenderer);
        SDL_DestroyRenderer(ownRenderer);
    }
    if (ownSurface) SDL_FreeSurface(ownSurface);
}

RenderSystem* RenderSystem::Get() {
    Engine* engine = Engine::Current();
    return engine ? Get(*engine) : nullptr;
}

// Makes the system on first use. The raw pointer is taken before the move, which leaves `made`
// empty.
RenderSystem* RenderSystem::Get(Engine& engine) {
    if (auto* found = engine.GetSystem<RenderSystem>()) return found;
    auto made = std::make_unique<RenderSystem>();
    RenderSystem* system = made.get();
    engine.AdoptSystem(std::move(made));
    return system;
}

// The target stays the caller's property. A null target, or one whose size cannot be read, leaves
// Screen as it was; otherwise the size changes and the pixel density is kept.
void RenderSystem::SetTarget(SDL_Renderer* renderer, SDL_Surface* surface) {
    target = renderer;
    targetSurface = surface;
    if (target) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(target, &w, &h) == 0 && w > 0 && h > 0)
            Screen::SetTarget(w, h, Screen::PixelDensity());
    }
}

bool RenderSystem::CreateHeadlessTarget(int width, int height) {
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    if (ownRenderer) {
        // If the old offscreen renderer was the target, both pointers are cleared before it is
        // destroyed, so a failure further down leaves no target instead of a dangling one.
        if (target == ownRenderer) target = nullptr, targetSurface = nullptr;
        Texture::ForgetRenderer(ownRenderer);
        SDL_DestroyRenderer(ownRenderer);
        ownRenderer = nullptr;
    }
    if (ownSurface) SDL_FreeSurface(ownSurface), ownSurface = nullptr;
    ownSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (ownSurface) ownRenderer = SDL_CreateSoftwareRenderer(ownSurface);
    if (!ownRenderer) {
        Log::Error("Render: no offscreen renderer: ", SDL_GetError());
        if (ownSurface) SDL_FreeSurface(ownSurface), ownSurface = nullptr;
        return false;
    }
    // Sets the density to 1 first, since SetTarget passes on whatever density it finds.
    Screen::SetTarget(width, height, 1.0f);
    SetTarget(ownRenderer, ownSurface);
    return true;
}

void RenderSystem::RemoveRenderer(Renderer* renderer) {
    std::erase(visible, renderer);
    std::erase(becameVisible, renderer);
    std::erase(becameInvisible, renderer);
    renderer->renderState.system = nullptr;
}

void RenderSystem::SetWorldOverlay(WorldOverlayHook hook, void* user) {
    worldOverlay = hook;
    worldOverlayUser = user;
}

// Only remembers the path; Render writes the file at the end of its next drawn frame. True
// therefore means accepted, not written, and a second request before then replaces the first.
bool RenderSystem::RequestScreenshot(const std::string& path) {
    if (!target) {
        Log::Error("Render: screenshot \"", path, "\" asked for, but nothing is drawn (no target)");
        return false;
    }
    if (path.empty()) return false;
    screenshotPath = path;
    return true;
}

// ---- collecting ----

void RenderSystem::CollectObject(GameObject* object) {
    // Returning before the child loop leaves out the whole subtree, not just this object.
    if (!object->ActiveInHierarchy() || object->IsDestroying()) return;
    for (const auto& c : object->Components()) {
        // The type test is what makes the static_cast below valid.
        if (c->state.destroying || !c->Enabled() || !Renderer::IsRendererType(c->type)) continue;
        auto* r = static_cast<Renderer*>(c.get());
        // Light is added before Prepare, so a renderer with nothing to draw can still contribute.
        // The sums are complete only once the whole walk is over, which is why BuildList is what
        // reads them.
        r->ContributeLight(layerLight, layerLit);
        Rect bounds;
        bool drawable = false;
        r->renderState.pose = r->LocalToWorld();
        Guarded(*r, "Prepare", [&] { drawable = r->Prepare(bounds); });
        if (!drawable) continue;
        r->renderState.bounds = bounds;
        // The layer fills the high 32 bits and the order, shifted by 2^31 so that it is never
        // negative, the low ones. Layer 1 with order -1 gives 6442450943, still above layer 0 with
        // the largest order, 4294967295.
        int64_t primary = (int64_t(r->SortingLayerIndex()) << 32) +
                          (int64_t(r->sortingOrder) + int64_t(0x80000000LL));
        float z = r->transform->Position().z;
        // A NaN depth would break the strict ordering std::sort requires, so non-finite values
        // become 0. The counter rises parent before child, so on a tie children draw over their
        // parents.
        keys.push_back({primary, std::isfinite(z) ? z : 0.0f, hierarchyCounter++, r});
    }
    for (Transform* child : object->transform->Children())
        CollectObject(child->gameObject);
}

void RenderSystem::Collect() {
    keys.clear();
    hierarchyCounter = 0;
    size_t layers = SortingLayers::Names().size();
    layerLight.assign(layers, Color::Clear());
    layerLit.assign(layers, 0);
    if (Engine* engine = Engine::Current()) {
        // Index loop: a Prepare that makes objects must not invalidate the walk.
        const auto& roots = engine->Roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i]->IsInScene()) CollectObject(roots[i]);
    }
    // The hierarchy number differs for every key, so no two compare equal and the result is the
    // same each time although std::sort is not stable.
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.primary != b.primary) return a.primary < b.primary;
        if (a.depth != b.depth) return a.depth > b.depth; // farther first
        return a.hierarchy < b.hierarchy;
    });
    // A layer no global light reaches draws as it is.
    for (size_t i = 0; i < layers; ++i)
        if (!layerLit[i])
            layerLight[i] = Color::White();
        else
            layerLight[i].a = 1;

    // Lower depth comes first, so a camera of depth 1 paints over one of depth 0 where they
    // overlap.
    sortedCameras.clear();
    for (Camera* c : Camera::AllCameras())
        if (c->IsActiveAndEnabled() && c->gameObject->IsInScene() && !c->gameObject->IsDestroying())
            sortedCameras.push_back(c);
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (few cameras).
    for (size_t i = 1; i < sortedCameras.size(); ++i)
        for (size_t j = i; j > 0 && sortedCameras[j]->depth < sortedCameras[j - 1]->depth; --j)
            std::swap(sortedCameras[j], sortedCameras[j - 1]);
}

// Walks the keys in paint order. With `draw` false the same renderers are stamped and counted but
// get DrawSkipped instead of Draw. A renderer seen by two cameras counts twice in the stats.
void RenderSystem::BuildList(const Camera& camera, DrawList& list, bool draw) {
    Rect view = camera.WorldView();
    DrawContext context{camera, camera.WorldToScreen(), Color::White(), list};
    for (const SortKey& key : keys) {
        Renderer* r = key.renderer;
        if (!camera.Sees(r->gameObject->layer) || !r->renderState.bounds.Overlaps(view)) continue;
        r->renderState.seenFrame = frame;
        ++stats.renderers;
        int layer = r->SortingLayerIndex();
        // Unlit renderers, and layer indices outside the table, get white.
        context.light = r->Lit() && layer >= 0 && size_t(layer) < layerLight.size()
                            ? layerLight[size_t(layer)]
                            : Color::White();
        if (draw)
            Guarded(*r, "Draw", [&] { r->Draw(context); });
        else
            Guarded(*r, "DrawSkipped", [&] { r->DrawSkipped(context); });
    }
    // Called after the renderers, so what the hook appends lies over this camera's world.
    if (draw && worldOverlay) worldOverlay(worldOverlayUser, camera, list);
}

// Builds one camera's list without needing a target, and sends no visibility messages. The result
// is the shared `worldList`, so it holds only until the next call here or to Render.
const DrawList& RenderSystem::BuildCameraList(const Camera& camera) {
    ++frame;
    Collect();
    worldList.Clear();
    BuildList(camera, worldList, true);
    return worldList;
}

// ---- drawing ----

void RenderSystem::Render() {
    ++frame;
    stats = {};
    uint64_t t0 = SDL_GetPerformanceCounter();
    Collect();
    stats.cameras = int(sortedCameras.size());
    bool draw = DrawsThisFrame();
    stats.drawn = draw;
    double buildMs = 0;

    if (draw) {
        // Bars first (a clear ignores the viewport), then everything else draws in the
        // column, whose top left is the screen's origin.
        SDL_RenderSetViewport(target, nullptr);
        SDL_RenderSetClipRect(target, nullptr);
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target, kBarColor[0], kBarColor[1], kBarColor[2], 255);
        SDL_RenderClear(target);
        SDL_Rect column = ColumnPixels();
        SDL_RenderSetViewport(target, &column);
        // Black shows wherever no camera clears or draws. The rectangle starts at 0,0 because SDL
        // measures it from the viewport set just above.
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        SDL_Rect whole{0, 0, column.w, column.h};
        SDL_RenderFillRect(target, &whole);
    }
    for (Camera* camera : sortedCameras) {
        uint64_t b0 = SDL_GetPerformanceCounter();
        worldList.Clear();
        BuildList(*camera, worldList, draw);
        buildMs += Milliseconds(b0, SDL_GetPerformanceCounter());
        // The list was still built, so visibility stamps and messages work with nothing drawn.
        if (!draw) continue;
        Rect px = camera->PixelRect();
        SDL_Rect clip{int(std::floor(px.x)), int(std::floor(px.y)), int(std::ceil(px.width)),
                      int(std::ceil(px.height))};
        if (clip.w <= 0 || clip.h <= 0) continue;
        if (camera->clear == CameraClear::SolidColor) {
            Color bg = camera->backgroundColor;
            // Clamping comes first because a value above 1 would not fit in a byte; 0.5 becomes
            // 127.5 and rounds to 128.
            auto byte = [](float v) {
                return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(target, byte(bg.r), byte(bg.g), byte(bg.b), 255);
            SDL_RenderFillRect(target, &clip);
        }
        stats.drawCalls += worldList.Submit(target, &clip);
        stats.triangles += worldList.TriangleCount();
    }
    if (draw) {
        // After every camera, and with no clip rectangle, so the overlay lies over all of them.
        stats.drawCalls += overlay.Submit(target);
        stats.triangles += overlay.TriangleCount();
        // Must come before the present, after which SDL no longer guarantees the back buffer's
        // contents. Clearing the path makes one request give one picture.
        if (!screenshotPath.empty()) {
            TakeScreenshot(screenshotPath, true);
            screenshotPath.clear();
        }
        if (present)
            SDL_RenderPresent(target);
        else
            SDL_RenderFlush(target);
    }
    // Cleared on undrawn frames too, or their contents would pile up.
    overlay.Clear();
    stats.buildMilliseconds = buildMs;
    // Everything but list building counts as submit time, Collect included: 10 ms in total with 4
    // ms of building gives 6.
    stats.submitMilliseconds = Milliseconds(t0, SDL_GetPerformanceCounter()) - buildMs;
    UpdateVisibility();
}

// ---- visibility ----

namespace {
// Calls every component on the renderer's object that is not being destroyed, not just the
// renderer. The size is read again on each pass, so components added by a handler are reached as
// well.
template <typename F> void SendToObject(Renderer* r, const char* what, F&& call) {
    GameObject* object = r->gameObject;
    if (!object || object->IsDestroying()) return;
    // By index: a handler may add components.
    for (size_t i = 0; i < object->Components().size(); ++i) {
        Component* c = object->Components()[i].get();
        if (c->state.destroying) continue;
        Guarded(*c, what, [&] { call(c); });
    }
}
} // namespace

// Finds changes by comparing stamps with `frame`. A renderer that was disabled has no key this
// time, but its old stamp still takes it off the visible list in the second loop.
void RenderSystem::UpdateVisibility() {
    becameVisible.clear();
    becameInvisible.clear();
    for (const SortKey& key : keys) {
        Renderer* r = key.renderer;
        if (r->renderState.seenFrame == frame && !r->renderState.visible) {
            r->renderState.visible = true;
            r->renderState.system = this;
            visible.push_back(r);
            becameVisible.push_back(r);
        }
    }
    for (size_t i = 0; i < visible.size();) {
        Renderer* r = visible[i];
        if (r->renderState.seenFrame != frame) {
            r->renderState.visible = false;
            r->renderState.system = nullptr;
            becameInvisible.push_back(r);
            // The last entry fills the gap, and `i` stays put so that the moved entry is checked
            // too.
            visible[i] = visible.back();
            visible.pop_back();
        } else {
            ++i;
        }
    }
    // Handlers run after the bookkeeping, so what they change shows next frame. A renderer
    // destroyed by a handler leaves these lists in its destructor.
    for (size_t i = 0; i < becameInvisible.size(); ++i)
        SendToObject(becameInvisible[i], "OnBecameInvisible",
                     [](Component* c) { c->OnBecameInvisible(); });
    for (size_t i = 0; i < becameVisible.size(); ++i)
        SendToObject(becameVisible[i], "OnBecameVisible",
                     [](Component* c) { c->OnBecameVisible(); });
}

// ---- pixels ----

bool RenderSystem::TakeScreenshot(const std::string& path, bool) {
    if (!target) return false;
    // SDL batches draw commands; without the flush the pixels could lack the latest ones.
    SDL_RenderFlush(target);
    // The picture is the column alone, as a phone would show it; the bars are left out.
    SDL_Rect column = ColumnPixels();
    SDL_Surface* shot = nullptr;
    if (targetSurface && column.x == 0 && column.y == 0 && column.w == targetSurface->w &&
        column.h == targetSurface->h) {
        // The column covers the whole surface, so it is saved directly without a copy. This
        // borrowed surface must not be freed, hence the test at the end.
        shot = targetSurface;
    } else if (targetSurface) {
        shot = SDL_CreateRGBSurfaceWithFormat(0, column.w, column.h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* source = targetSurface;
        if (shot) {
            // Copies alpha as it is instead of blending the frame onto the empty surface.
            SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
            if (SDL_BlitSurface(source, &column, shot, nullptr) != 0) {
                Log::Error("Render: cannot read the frame for \"", path, "\": ", SDL_GetError());
                SDL_FreeSurface(shot);
                return false;
            }
        }
    } else {
        shot = SDL_CreateRGBSurfaceWithFormat(0, column.w, column.h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot || SDL_RenderReadPixels(target, &column, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                          shot->pitch) != 0) {
            Log::Error("Render: cannot read the frame for \"", path, "\": ", SDL_GetError());
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
    }
    bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok)
        Log::Error("Render: cannot write screenshot \"", path, "\": ", IMG_GetError());
    else
        Log::Debug("Render: screenshot written to ", path);
    if (shot != targetSurface) SDL_FreeSurface(shot);
    return ok;
}

// Writes at once from what the target holds now, where RequestScreenshot waits for Render.
bool RenderSystem::SaveScreenshot(const std::string& path) {
    return TakeScreenshot(path, false);
}

// Works only on a target that has a surface, and leaves `rgba` untouched when it returns false.
// With the column at x = 100, screen pixel 5 is read from surface pixel 105.
bool RenderSystem::ReadPixel(int x, int y, uint8_t rgba[4]) const {
    // Screen pixels: the column's, offset into the target.
    SDL_Rect column = ColumnPixels();
    if (!targetSurface || x < 0 || y < 0 || x >= column.w || y >= column.h) return false;
    x += column.x;
    y += column.y;
    // The column may reach beyond the surface, so the shifted position is checked again.
    if (x >= targetSurface->w || y >= targetSurface->h) return false;
    if (target) SDL_RenderFlush(target);
    SDL_LockSurface(targetSurface);
    // Rows are `pitch` bytes apart, which can be more than width times 4.
    const uint8_t* row = static_cast<const uint8_t*>(targetSurface->pixels) +
                         size_t(y) * size_t(targetSurface->pitch);
    uint32_t pixel = 0;
    // Assumes four bytes a pixel; SDL_GetRGBA then sorts out the channel order from the surface's
    // format.
    std::memcpy(&pixel, row + size_t(x) * 4, 4);
    SDL_GetRGBA(pixel, targetSurface->format, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
    SDL_UnlockSurface(targetSurface);
    return true;
}

} // namespace engine
