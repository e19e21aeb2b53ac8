#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector2.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

#include <vector>

namespace engine {

class Canvas;
class DrawList;
class Graphic;
class Transform;

// Lays out and draws every canvas, and answers which element lies under a screen point. The
// layout runs top down (a parent's rectangle is final before its children's) at the start of
// input and again before drawing, so what is drawn and what takes pointers agree with what
// game code did in the frame. Canvases draw into the render system's overlay.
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
    const std::vector<Item>& Items() const { return items; }
    const std::vector<Rect>& Clips() const { return clips; }
    // The topmost element under a screen point that takes pointers, or null.
    Graphic* Raycast(Vector2 screen) const;

    // Where canvases draw (default: the render system's overlay).
    void SetDrawList(DrawList* list) { target = list; }
    void Render() override;
    // Items point at elements that may be destroyed once the frame ends.
    void EndOfFrame() override { items.clear(); }
    int Order() const override { return kOrder; }

private:
    void Walk(Transform* t, const Affine2& toScreen, float alpha, bool blocks, int clip);
    void SortCanvases();

    std::vector<Canvas*> canvases;
    std::vector<Canvas*> roots;
    std::vector<Item> items;
    std::vector<Rect> clips;
    DrawList* target = nullptr;
    bool sorted = false;
};

} // namespace engine
