/*
 * Converts points between spaces with a rectangle's or canvas's affine map, or through a camera.
 * The rectangle functions report failure and then leave their output unwritten; the camera ones
 * fall back to the main camera, and without one to the point itself.
 */
#include "engine/ui/UISpace.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::UISpace {

// Undoes the translation, then applies the inverse 2 by 2 matrix. With a 2, d 4, b and c 0, tx 10
// and ty 20, the point (14, 28) gives det 8 and local (2, 2).
bool Invert(const Affine2& m, Vector2 p, Vector2& local) {
    float det = m.Determinant();
    if (std::fabs(det) < 1e-12f) return false;
    float x = p.x - m.tx, y = p.y - m.ty;
    local = {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
    return true;
}

bool ScreenToLocalInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local) {
    if (!rect.GetCanvas()) return false;
    return Invert(rect.LocalToScreen(), screen, local);
}

bool ScreenToWorldInRectangle(const RectTransform& rect, Vector2 screen, Vector3& world) {
    Vector2 local;
    if (!ScreenToLocalInRectangle(rect, screen, local)) return false;
    world = rect.transform->TransformPoint({local.x, local.y, 0});
    return true;
}

Vector2 CanvasWorldToScreen(const Canvas& canvas, Vector3 world) {
    return canvas.WorldToScreen().Apply(world.XY());
}

Vector2 WorldToScreen(const Camera* camera, Vector3 world) {
    if (!camera) camera = Camera::Main();
    return camera ? camera->WorldToScreenPoint(world) : world.XY();
}

Vector3 ScreenToWorld(const Camera* camera, Vector2 screen) {
    if (!camera) camera = Camera::Main();
    return camera ? camera->ScreenToWorldPoint(screen) : Vector3(screen);
}

Vector3 WorldToCanvasWorld(const Camera* camera, Vector3 world, const Canvas& canvas) {
    return canvas.ScreenToWorld(WorldToScreen(camera, world));
}

} // namespace engine::UISpace
