#pragma once

#include "engine/core/Color.h"
#include "engine/core/EngineSystem.h"
#include "engine/render/detail/DrawList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Camera;
class Engine;
class GameObject;
class Light2D;
class Renderer;
class Window;

// Draws the world once per frame: every enabled camera in depth order, each drawing the
// renderers on the layers it sees, sorted by sorting layer, order in layer, depth (farther
// first) and hierarchy order; then the overlay. After drawing, it tells renderers whose
// "seen by any camera" state changed. Without a render target (plain tests), or on a frame
// nobody will look at (see SetDrawOnlyWhenRead), it still prepares, sorts and computes
// visibility against Screen's size, but draws nothing.
class RenderSystem : public EngineSystem {
public:
    // Runs after every other system's Render hook that has a lower order (UI fills the
    // overlay there).
    static constexpr int kOrder = 100;

    RenderSystem();
    ~RenderSystem() override;

    // The engine's render system, made and adopted on first use (Engine::Current()).
    static RenderSystem* Get();
    static RenderSystem* Get(Engine& engine);

    // Draw into this renderer (a window's, or a software renderer on a surface). The
    // surface, when given, is where headless screenshots read pixels. Not owned.
    void SetTarget(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    SDL_Renderer* Target() const { return target; }
    // Offscreen drawing without a window: a software renderer on a width x height surface,
    // owned by the system. Also sets Screen's size.
    bool CreateHeadlessTarget(int width = 540, int height = 960);
    SDL_Surface* HeadlessSurface() const { return ownSurface; }

    // Triangles in window pixels drawn after every camera, in the order they were added.
    // Cleared after each frame is drawn: fill it every frame before this system renders.
    DrawList& Overlay() { return overlay; }

    // The next frame drawn is also written to `path` as PNG. Returns false at once if nothing
    // can be drawn (no target).
    bool RequestScreenshot(const std::string& path);
    bool ScreenshotPending() const { return !screenshotPath.empty(); }
    // Reads the last presented frame (headless: the surface) into a PNG now.
    bool SaveScreenshot(const std::string& path);
    // RGBA of one pixel of the last drawn frame (headless only; tests).
    bool ReadPixel(int x, int y, uint8_t rgba[4]) const;

    // Present after drawing (a window shows the frame). On by default.
    void SetPresent(bool value) { present = value; }

    // Draw only the frames whose pixels will be read: one with a screenshot asked for before
    // it renders. Headless runs, where nobody sees the target, turn it on; every other frame
    // still prepares and culls, so visibility and whatever game logic sees stay the same.
    void SetDrawOnlyWhenRead(bool value) { drawOnlyWhenRead = value; }
    bool DrawsOnlyWhenRead() const { return drawOnlyWhenRead; }
    // Whether the frame being made will be drawn: what fills the overlay can skip the work
    // when not. Valid from the frame's start (a screenshot is asked for before the frame).
    bool DrawsThisFrame() const { return target && (!drawOnlyWhenRead || !screenshotPath.empty()); }

    // Figures of the last frame, for the developer overlay and benchmarks.
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int renderers = 0; // drawn, summed over cameras
        int cameras = 0;
        double buildMilliseconds = 0;
        double submitMilliseconds = 0;
        bool drawn = false; // false: a frame nobody looks at, culled but not drawn
    };
    const Stats& LastStats() const { return stats; }

    // Builds the draw list of one camera without drawing (benchmarks, tests).
    const DrawList& BuildCameraList(const Camera& camera);

    // Cameras and renderers that drew last frame (cameras in drawing order).
    const std::vector<Camera*>& Cameras() const { return sortedCameras; }
    // A renderer leaving for good (its destructor).
    void RemoveRenderer(Renderer* renderer);

    // Things drawn in world space after the renderers of every camera (debug draw of
    // colliders). Called with each camera's list.
    using WorldOverlayHook = void (*)(void* user, const Camera& camera, DrawList& list);
    void SetWorldOverlay(WorldOverlayHook hook, void* user);

    int Order() const override { return kOrder; }
    void Render() override;

private:
    void Collect();
    void CollectObject(GameObject* object);
    void BuildList(const Camera& camera, DrawList& list, bool draw);
    void ComputeLights();
    void UpdateVisibility();
    bool TakeScreenshot(const std::string& path, bool beforePresent);

    SDL_Renderer* target = nullptr;
    SDL_Surface* targetSurface = nullptr;
    SDL_Renderer* ownRenderer = nullptr;
    SDL_Surface* ownSurface = nullptr;
    bool present = true;
    bool drawOnlyWhenRead = false;

    std::vector<Camera*> sortedCameras;
    std::vector<Light2D*> globalLights;
    std::vector<Color> layerLight; // per sorting layer
    std::vector<uint8_t> layerLit;
    struct SortKey {
        int64_t primary; // sorting layer, then order in layer
        float depth;
        uint32_t hierarchy;
        Renderer* renderer;
    };
    std::vector<SortKey> keys;
    std::vector<Renderer*> visible; // seen last frame: the ones that owe an "invisible"
    std::vector<Renderer*> becameVisible, becameInvisible;
    uint32_t hierarchyCounter = 0;
    DrawList worldList;
    DrawList overlay;
    std::string screenshotPath;
    WorldOverlayHook worldOverlay = nullptr;
    void* worldOverlayUser = nullptr;
    Stats stats;
    uint32_t frame = 0;
};

} // namespace engine
