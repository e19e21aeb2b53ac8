#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector2.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class DrawList;
class Graphic;
class Transform;

// Lays out and draws every canvas, and answers which element lies under a screen point. The
// layout runs top down (a parent's rectangle is final before its children's) before drawing,
// and again at the start of input when something a rectangle is made from changed since, so
// what is drawn and what takes pointers agree with what game code did in the frame. What takes
// pointers is listed when first asked for in a frame (input with pointers or keys to route
// asks at once). Canvases draw into the render system's overlay.
class UISystem final : public EngineSystem {
public:
    // Before the render system, which draws the overlay filled here.
    static constexpr int kOrder = 50;

    UISystem();
    ~UISystem() override;

    // The running engine's UI, made and adopted on first use; null without an engine.
    static UISystem* Get();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases; }

    // One element as drawn this frame, back to front.
    struct Item {
        Graphic* graphic;
        Affine2 localToScreen;
        float alpha;  // of the canvas groups above it
        bool raycast; // takes pointers (its own flag and the groups')
        int clip;     // index into Clips(), -1 = none
    };

    // Places every canvas for the screen, lays out its elements and lists what it draws.
    void Refresh();
    // Places every canvas and lays out again only if something a rectangle is made from
    // changed since the last pass; the list is made again when next asked for.
    void PrepareInput();
    // As of the last Refresh (empty once the frame ended).
    const std::vector<Item>& Items() const { return items; }
    const std::vector<Rect>& Clips() const { return clips; }
    // The topmost element under a screen point that takes pointers, or null (refreshes first
    // when nothing was listed since the frame began).
    Graphic* Raycast(Vector2 screen);

    // Where canvases draw (default: the render system's overlay).
    void SetDrawList(DrawList* list) { target = list; }
    void Render() override;
    // Items point at elements that may be destroyed once the frame ends.
    void EndOfFrame() override { Forget(); }
    int Order() const override { return kOrder; }

private:
    void Walk(Transform* t, const Affine2& toScreen, float alpha, bool blocks, int clip);
    static void LayOutTree(Transform* t);
    // Sorts and places the root canvases; with `layOut`, lays out each tree too.
    void PlaceCanvases(bool layOut);
    void SortCanvases();
    void Forget();

    std::vector<Canvas*> canvases;
    std::vector<Canvas*> roots;
    std::vector<Item> items;
    std::vector<Rect> clips;
    DrawList* target = nullptr;
    bool listed = false;    // items and clips are as of a Refresh this frame
    uint64_t laidOutAt = 0; // the layout stamp of the last pass
};

} // namespace engine
