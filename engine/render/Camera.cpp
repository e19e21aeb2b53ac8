/*
 * Keeps the list of enabled cameras and converts between world, screen and viewport coordinates.
 * PixelRect() gives the camera's area in pixels and WorldView() the world rectangle it shows. The
 * conversions are worked out from these on each call, so a moved camera needs no update step.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Camera*>& Live() {
    static std::vector<Camera*> cameras;
    return cameras;
}
void Forget(Camera* c) {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), c), live.end());
}
} // namespace

template <> struct EnumNames<CameraClear> {
    static constexpr const char* const items[] = {"SolidColor", "Nothing"};
    static constexpr const char* const* names = items;
    static constexpr int count = 2;
};

void Camera::Describe(ComponentTypeBuilder<Camera>& b) {
    ENGINE_FIELDS(b, orthographicSize, depth, clear, backgroundColor, cullingMask);
}

// Covers a camera destroyed while still listed, whose pointer would dangle; forgetting one twice
// does no harm.
Camera::~Camera() {
    Forget(this);
}

void Camera::OnEnable() {
    auto& live = Live();
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

const std::vector<Camera*>& Camera::AllCameras() {
    return Live();
}

// The first active camera tagged MainCamera wins at once; otherwise the lowest depth does, the
// earlier listed on a tie. Null when none is active.
Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : Live()) {
        if (!c->gameObject || !c->IsActiveAndEnabled()) continue;
        if (c->gameObject->CompareTag("MainCamera")) return c;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

Rect Camera::PixelRect() const {
    float w = float(Screen::Width()), h = float(Screen::Height());
    Rect v = viewport;
    float x0 = std::clamp(v.x, 0.0f, 1.0f), y0 = std::clamp(v.y, 0.0f, 1.0f);
    // The edges are clamped, not the size: x -0.25 with width 1 on an 800 pixel wide screen runs
    // from 0 to 0.75, so 600 pixels.
    float x1 = std::clamp(v.x + v.width, 0.0f, 1.0f), y1 = std::clamp(v.y + v.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::HalfHeight() const {
    // A zero or negative size would divide by zero below; keep a sliver of a view.
    return std::max(orthographicSize, 1e-4f);
}

Rect Camera::WorldView() const {
    Vector3 p = transform->Position();
    float hh = HalfHeight(), hw = hh * Aspect();
    return {p.x - hw, p.y - hh, 2 * hw, 2 * hh};
}

float Camera::UnitsPerPixel() const {
    Rect r = PixelRect();
    return r.height > 0 ? 2 * HalfHeight() / r.height : 1.0f;
}

Affine2 Camera::WorldToScreen() const {
    Rect r = PixelRect();
    Rect view = WorldView();
    // With size 5 at the origin on a full 800 by 600 screen, k is 600 / 10 = 60 and the world
    // origin lands at (400, 300).
    float k = r.height / view.height; // pixels per unit, the same on both axes
    // x right, y down from the view's top left.
    return {k, 0, 0, -k, r.x - view.x * k, r.y + view.YMax() * k};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToScreen().Apply({world.x, world.y});
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    Rect r = PixelRect();
    Rect view = WorldView();
    // Without any pixel height k is 0, so every point maps to the view's top left corner.
    float k = r.height > 0 ? view.height / r.height : 0;
    return {view.x + (screen.x - r.x) * k, view.YMax() - (screen.y - r.y) * k, 0};
}

// Unlike in screen points, y runs up: (0, 0) is the view's lower left and (1, 1) its upper right.
// Points outside are not clamped.
Vector2 Camera::WorldToViewportPoint(Vector3 world) const {
    Rect view = WorldView();
    return {(world.x - view.x) / view.width, (world.y - view.y) / view.height};
}

Vector3 Camera::ViewportToWorldPoint(Vector2 v) const {
    Rect view = WorldView();
    return {view.x + v.x * view.width, view.y + v.y * view.height, 0};
}

} // namespace engine
