/*
 * Measures frame and physics time and, when asked, draws a text panel of statistics and switches
 * collider outlines on in the render system. StepClock stamps the start of a physics step and the
 * overlay's own PhysicsStep adds up the time since; Render then folds that sum into a smoothed
 * figure and starts it again from zero. Get creates the overlay and its clock together, and both
 * must be registered with the engine for the physics figure to work.
 */
#include "engine/render/detail/DeveloperOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/BitmapFont.h"
#include "engine/render/detail/ColliderDebugDraw.h"
#include "engine/render/detail/DrawList.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace engine {

// Marks the start of each physics step: runs before every other system's PhysicsStep, so the
// overlay's own hook (ordered after the physics system) measures the step between them.
class DeveloperOverlay::StepClock : public EngineSystem {
public:
    // Zero until the first step, which PhysicsStep takes to mean there is nothing to measure yet.
    uint64_t start = 0;
    int Order() const override { return INT_MIN; }
    void PhysicsStep(float) override { start = SDL_GetPerformanceCounter(); }
};

namespace {
// Counts the object itself and everything below it, so a childless object gives 1. Active state
// plays no part.
int CountObjects(const GameObject* object) {
    int n = 1;
    for (const Transform* child : object->transform->Children())
        n += CountObjects(child->gameObject);
    return n;
}
} // namespace

DeveloperOverlay::DeveloperOverlay() = default;

DeveloperOverlay::~DeveloperOverlay() {
    // Only at engine shutdown, when other systems may already be gone: the render system
    // draws no more frames, so its hook into this needs no undoing.
    if (stepClock && owner) owner->RemoveSystem(stepClock);
    // The clock was registered by plain pointer and is freed here, after the engine has dropped it
    // from its systems.
    delete stepClock;
}

DeveloperOverlay* DeveloperOverlay::Get(Engine& engine) {
    if (auto* found = engine.GetSystem<DeveloperOverlay>()) return found;
    auto made = std::make_unique<DeveloperOverlay>();
    // Taken before the move below, which leaves the unique pointer empty.
    DeveloperOverlay* overlay = made.get();
    overlay->stepClock = new StepClock();
    overlay->owner = &engine;
    engine.AddSystem(overlay->stepClock);
    engine.AdoptSystem(std::move(made));
    RenderSystem::Get(engine);
    return overlay;
}

void DeveloperOverlay::SetCollidersShown(bool value) {
    showColliders = value;
    UpdateWorldOverlay();
}

void DeveloperOverlay::SetColliderDrawer(std::function<void(const Camera&, DrawList&)> drawer) {
    colliderDrawer = std::move(drawer);
    UpdateWorldOverlay();
}

// The render system stores a plain function and a context pointer, so the static DrawColliders is
// registered with this object as its context. Null for both takes the hook out again.
void DeveloperOverlay::UpdateWorldOverlay() {
    RenderSystem* render = RenderSystem::Get();
    if (!render) return;
    if (showColliders)
        render->SetWorldOverlay(&DrawColliders, this);
    else
        render->SetWorldOverlay(nullptr, nullptr);
}

void DeveloperOverlay::DrawColliders(void* self, const Camera& camera, DrawList& list) {
    auto* overlay = static_cast<DeveloperOverlay*>(self);
    if (overlay->colliderDrawer)
        overlay->colliderDrawer(camera, list);
    else
        DrawColliderOutlines(camera, list);
}

// Adds rather than assigns, since a frame can hold several steps: two of 1.5 ms make 3 ms for that
// frame.
void DeveloperOverlay::PhysicsStep(float) {
    if (stepClock && stepClock->start)
        physicsAccumulated += double(SDL_GetPerformanceCounter() - stepClock->start) * 1000.0 /
                              double(SDL_GetPerformanceFrequency());
}

void DeveloperOverlay::Render() {
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastRender) {
        double ms = double(now - lastRender) * 1000.0 / double(SDL_GetPerformanceFrequency());
        // The first measurement is taken whole, then each frame counts for a tenth: an average of
        // 16 ms and a frame of 26 ms give 17 ms.
        frameMs = frameMs == 0 ? ms : frameMs * 0.9 + ms * 0.1; // smoothed, readable
    }
    lastRender = now;
    physicsMs = physicsMs * 0.9 + physicsAccumulated * 0.1;
    physicsAccumulated = 0;
    // The timings above are kept up even while hidden, so the panel shows settled figures as soon
    // as it is opened.
    if (!showStats) return;

    Engine* engine = Engine::Current();
    RenderSystem* render = RenderSystem::Get();
    if (!engine || !render) return;
    int objects = 0;
    for (const GameObject* root : engine->Roots())
        if (root->IsInScene()) objects += CountObjects(root);
    const RenderSystem::Stats& s = render->LastStats();
    char bodies[16] = "-";
    int bodyCount = bodyCounter ? bodyCounter() : PhysicsBodyCount();
    // A negative count means no physics world, and the dash stays.
    if (bodyCount >= 0) std::snprintf(bodies, sizeof bodies, "%d", bodyCount);
    std::snprintf(text, sizeof text,
                  "FRAME %.2f MS (%.0f FPS)\nPHYSICS %.2f MS\nOBJECTS %d  BODIES %s\n"
                  "DRAW CALLS %d  TRIANGLES %d\nRENDERERS %d  CAMERAS %d\nSCREEN %dX%d",
                  frameMs, frameMs > 0 ? 1000.0 / frameMs : 0.0, physicsMs, objects, bodies,
                  s.drawCalls, s.triangles, s.renderers, s.cameras, Screen::Width(),
                  Screen::Height());

    // Whole steps keep the font's pixels even: a height of 1440 gives 3, and anything below 960
    // gives 1.
    float scale = std::max(1.0f, std::floor(float(Screen::Height()) / 480.0f));
    Vector2 size = BitmapFont::Measure(text, scale);
    Rect safe = Screen::SafeArea();
    Vector2 at{safe.x + 8 * scale, safe.y + 8 * scale};
    DrawList& list = render->Overlay();
    float pad = 4 * scale;
    // The backing goes in first so the text lands on top. At scale 2 the text starts 16 pixels
    // inside the safe area and the backing 8.
    list.AddQuad(nullptr, {at.x - pad, at.y - pad, size.x + 2 * pad, size.y + 2 * pad},
                 {0, 0, 0, 170});
    BitmapFont::Draw(list, at, text, scale, {255, 255, 120, 255});
}

} // namespace engine
