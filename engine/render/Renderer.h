#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Affine2.h"
#include "engine/render/Material.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class DrawList;
class RenderSystem;

// What a renderer gets for drawing into one camera.
struct DrawContext {
    const Camera& camera;
    Affine2 worldToScreen;
    // The global light's tint for this renderer (white when unlit).
    Color light = Color::White();
    DrawList& list;
};

// Base of everything drawn in the world. Drawn while enabled on an active object; sorted by
// sorting layer, order in layer, world z (farther first) and hierarchy order. Visibility is
// "seen by any active camera" (bounds against the camera's view and culling mask), reported
// to the object's components after rendering, transitions only.
// Subclasses that override OnEnable or Awake call the base version.
class Renderer : public Component {
public:
    int sortingOrder = 0;
    // Null: the default material.
    std::shared_ptr<Material> material;

    ~Renderer() override;
    static void Describe(ComponentTypeBuilder<Renderer>& b);

    const std::string& SortingLayerName() const { return sortingLayerName; }
    void SetSortingLayerName(const std::string& name);
    int SortingLayerIndex() const;

    bool IsVisible() const { return renderState.visible; }
    const Material& EffectiveMaterial() const;

    // Once per frame before any camera draws: bring geometry up to date and give the world
    // bounds of what will be drawn. False = nothing to draw this frame.
    virtual bool Prepare(Rect& worldBounds) = 0;
    // Adds this renderer's triangles for one camera.
    virtual void Draw(const DrawContext& context) = 0;
    // Called instead of Draw for a camera that sees it on a frame that is not drawn (headless):
    // keep up whatever Draw keeps up besides the triangles, so drawn and undrawn frames behave
    // alike. Nothing by default: the triangles are all Draw makes.
    virtual void DrawSkipped(const DrawContext& /*context*/) {}
    // Whether the layer's global light tints it (lights themselves do not).
    virtual bool Lit() const { return EffectiveMaterial().lit; }
    // Global lights add their colour x intensity to the layers they reach (`lit` marks a
    // layer some global light reaches). Called once per frame, before any Prepare.
    virtual void ContributeLight(std::vector<Color>& /*layerLight*/,
                                 std::vector<uint8_t>& /*layerLit*/) const {}

    void Awake() override;
    void OnEnable() override;

    // Whether components of this type are renderers: the render system finds renderers by
    // walking the scene and checking each component's type against the ones seen waking.
    static bool IsRendererType(const ComponentTypeInfo* type);

    // The transform's pose projected onto the world plane (x, y), z dropped.
    Affine2 LocalToWorld() const;

    // Render system bookkeeping.
    struct RenderState {
        RenderSystem* system = nullptr; // set while in the visible set
        uint32_t seenFrame = 0;
        bool visible = false;
        Rect bounds;
        // LocalToWorld() as of this frame's drawing, set before Prepare.
        Affine2 pose;
    } renderState;

protected:
    // World bounds of a local rectangle under this frame's pose.
    Rect WorldBoundsOf(const Rect& local) const;

private:
    void NoteType();

    std::string sortingLayerName = "Default";
    mutable int sortingLayerIndex = 0;
    mutable unsigned sortingLayerVersion = 0;
};

} // namespace engine
