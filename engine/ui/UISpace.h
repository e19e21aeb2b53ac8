#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Affine2.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// Conversions between the three spaces a UI position can be in: screen pixels (origin top
// left, y down), a canvas's world space (where its Transforms live: the screen's pixels for an
// overlay, world units for a camera canvas) and a rectangle's own local space (y up). A fly-in icon
// goes from a level object to a HUD element with WorldToScreen, then ScreenToLocalInRectangle
// of the element it is parented to.
namespace UISpace {

// p = m(local) solved for local; false when m collapses the plane (a zero scale).
bool Invert(const Affine2& m, Vector2 p, Vector2& local);

// A screen point in `rect`'s own space (the pivot at the origin). Works for every canvas
// mode; false when the rectangle is not under a canvas or is scaled to nothing.
bool ScreenToLocalInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);
// A screen point on `rect`'s canvas plane, in that canvas's world space.
bool ScreenToWorldInRectangle(const RectTransform& rect, Vector2 screen, Vector3& world);
// Where a point of the canvas world (a Transform's position under `canvas`) shows on screen.
Vector2 CanvasWorldToScreen(const Canvas& canvas, Vector3 world);
// Where a world point shows on screen through `camera` (null: the main camera; without any
// camera the point is returned as is).
Vector2 WorldToScreen(const Camera* camera, Vector3 world);
// The world point (z = 0) under a screen point through `camera` (null: the main camera).
Vector3 ScreenToWorld(const Camera* camera, Vector2 screen);
// A level object's position, seen through `camera`, as a point of `canvas`'s world space.
Vector3 WorldToCanvasWorld(const Camera* camera, Vector3 world, const Canvas& canvas);

} // namespace UISpace
} // namespace engine
