#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class CameraClear { SolidColor, Nothing };

// An orthographic view of the world: centred on its transform's world x, y (its rotation is
// ignored), `orthographicSize` world units from the centre to the top edge. Cameras draw in
// order of depth (lower first; equal depths in the order they were enabled); an enabled
// camera on an active object draws, others do not.
class Camera : public Component {
public:
    float orthographicSize = 5;
    float depth = 0;
    CameraClear clear = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    uint32_t cullingMask = Layers::kAll;
    // The part of the screen drawn into, as fractions of the screen, origin top left.
    Rect viewport{0, 0, 1, 1};

    static void Describe(ComponentTypeBuilder<Camera>& b);

    // The enabled camera tagged "MainCamera", else the enabled one with the lowest depth.
    static Camera* Main();

    // Screen points are pixels, origin top left, y down (see Screen). z of the world point is
    // ignored; ScreenToWorldPoint returns z = 0.
    Vector2 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    // Viewport points: 0..1 across the camera's view, origin bottom left.
    Vector2 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector2 viewport) const;

    // The camera's rectangle on the screen in pixels.
    Rect PixelRect() const;
    // Width / height of that rectangle.
    float Aspect() const;
    // The world rectangle the camera sees.
    Rect WorldView() const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

    bool Sees(int layer) const { return (cullingMask & Layers::Mask(layer)) != 0; }

    // The projection: world x, y to screen pixels.
    Affine2 WorldToScreen() const;
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float HalfHeight() const;
};

} // namespace engine
