#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace engine {

struct Mesh;

// Shape-building helpers shared by sprites, sprite shapes, lines and trails.
namespace geometry {

// Signed area (positive when counter-clockwise with y up).
float SignedArea(const Vector2* points, int count);

// Ear-clipping triangulation of a simple polygon (either winding). Appends indices into
// `points` (offset by `base`) to `out`; `scratch` is reused working space. False when the
// polygon is degenerate or self-intersecting enough that no ear is found (the rest is then
// fanned, so something still shows).
bool Triangulate(const Vector2* points, int count, int base, std::vector<int>& out,
                 std::vector<int>& scratch);

// A band of `width` around a polyline, centred on it, with mitred joins (bevelled beyond
// 4 x width). Width and colour run linearly from start to end along the length.
void Stroke(Mesh& mesh, const Vector2* points, int count, bool closed, float startWidth,
            float endWidth, Color startColor, Color endColor);

// The same band with a width and colour per point (trails fade by age, not length).
void Strip(Mesh& mesh, const Vector2* points, const float* widths, const Color* colors, int count,
           bool closed);

// Points of a rounded rectangle centred on `centre` (counter-clockwise), `segments` per corner.
void RoundedRectangle(std::vector<Vector2>& out, Vector2 centre, Vector2 size, float radius,
                      int segments);
void Ellipse(std::vector<Vector2>& out, Vector2 centre, Vector2 radii, int segments);

} // namespace geometry
} // namespace engine
