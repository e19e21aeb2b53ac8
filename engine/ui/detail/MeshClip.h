#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Mesh.h"

namespace engine {

// The part of a mesh on the kept side of one or two lines (vertex colours and uv follow), for
// images that show only part of themselves (fill amounts).
namespace MeshClip {

// Keeps points p with dot(p - point, normal) >= 0.
struct HalfPlane {
    Vector2 point;
    Vector2 normal;
};

// Appends to `out` the triangles of `in` inside every given half-plane.
void Clip(const Mesh& in, const HalfPlane* planes, int planeCount, Mesh& out);

// Appends the part of `in` inside the wedge from `startDegrees` sweeping `sweepDegrees`
// (negative: clockwise) around `centre`; |sweep| >= 360 keeps everything.
void ClipWedge(const Mesh& in, Vector2 centre, float startDegrees, float sweepDegrees, Mesh& out);

} // namespace MeshClip
} // namespace engine
