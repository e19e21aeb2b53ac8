#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderSystem.h"

#include <functional>

namespace engine {

class Camera;
class DrawList;
class Engine;

// Developer aids drawn over the game: F1 shows frame time, physics time, object and body
// counts and draw calls; F2 outlines the colliders and triggers of the physics world. Drawn
// into the render system's overlay, after every other system's Render hook.
class DeveloperOverlay : public EngineSystem {
public:
    DeveloperOverlay();
    ~DeveloperOverlay() override;

    // The engine's overlay, made and adopted on first use.
    static DeveloperOverlay* Get(Engine& engine);

    void ToggleStats() { showStats = !showStats; }
    void SetStatsShown(bool value) { showStats = value; }
    bool StatsShown() const { return showStats; }
    void ToggleColliders() { SetCollidersShown(!showColliders); }
    void SetCollidersShown(bool value);
    bool CollidersShown() const { return showColliders; }

    // Replace how bodies are counted and colliders drawn (by default: the physics world's).
    void SetBodyCounter(std::function<int()> counter) { bodyCounter = std::move(counter); }
    void SetColliderDrawer(std::function<void(const Camera&, DrawList&)> drawer);

    // The stats text of the last frame (tests).
    const char* StatsText() const { return text; }

    // Just before the render system, after UI.
    int Order() const override { return RenderSystem::kOrder - 1; }
    void PhysicsStep(float) override;
    void Render() override;

private:
    static void DrawColliders(void* self, const Camera& camera, DrawList& list);
    void UpdateWorldOverlay();

    bool showStats = false;
    bool showColliders = false;
    std::function<int()> bodyCounter;
    std::function<void(const Camera&, DrawList&)> colliderDrawer;
    uint64_t lastRender = 0;
    double frameMs = 0;
    double physicsMs = 0, physicsAccumulated = 0;
    char text[512] = {};
    class StepClock;
    StepClock* stepClock = nullptr;
    Engine* owner = nullptr;
};

} // namespace engine
