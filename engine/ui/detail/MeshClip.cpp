/*
 * Cuts triangles with half-planes. Clip runs each triangle through the planes one after another
 * and splits what is left into triangles again, interpolating position, colour and uv at new
 * corners; ClipWedge turns a range of angles into pairs of half-planes for it. Both append to out,
 * which must not be the mesh being read.
 */
#include "engine/ui/detail/MeshClip.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace engine::MeshClip {

namespace {
// A clipped triangle has at most 3 + planes corners.
constexpr int kMaxCorners = 12;

MeshVertex Mix(const MeshVertex& a, const MeshVertex& b, float t) {
    return {Mathf::LerpUnclamped(a.position, b.position, t), Color::Lerp(a.color, b.color, t),
            Mathf::LerpUnclamped(a.uv, b.uv, t)};
}

float Side(const HalfPlane& h, Vector2 p) {
    return Vector2::Dot(p - h.point, h.normal);
}

// Sutherland-Hodgman against one line.
int ClipPolygon(const MeshVertex* in, int count, const HalfPlane& h, MeshVertex* out) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const MeshVertex& a = in[i];
        const MeshVertex& b = in[(i + 1) % count];
        float sa = Side(h, a.position), sb = Side(h, b.position);
        if (sa >= 0) out[n++] = a;
        // The two sides differ here, so the divisor is not zero: distances 3 and -1 put the new
        // corner at t = 3 / 4.
        if ((sa >= 0) != (sb >= 0) && n < kMaxCorners) out[n++] = Mix(a, b, sa / (sa - sb));
        if (n >= kMaxCorners) break;
    }
    return n;
}
} // namespace

void Clip(const Mesh& in, const HalfPlane* planes, int planeCount, Mesh& out) {
    MeshVertex a[kMaxCorners], b[kMaxCorners];
    for (size_t t = 0; t + 2 < in.indices.size(); t += 3) {
        int n = 3;
        for (int k = 0; k < 3; ++k)
            a[k] = in.vertices[size_t(in.indices[t + k])];
        MeshVertex* cur = a;
        MeshVertex* next = b;
        for (int p = 0; p < planeCount && n >= 3; ++p) {
            n = ClipPolygon(cur, n, planes[p], next);
            std::swap(cur, next);
        }
        if (n < 3) continue;
        int base = int(out.vertices.size());
        for (int k = 0; k < n; ++k)
            out.vertices.push_back(cur[k]);
        // What is left is convex, so a fan from corner 0 covers it: five corners give 0-1-2, 0-2-3
        // and 0-3-4.
        for (int k = 1; k + 1 < n; ++k)
            out.AddTriangle(base, base + k, base + k + 1);
    }
    out.repeats = out.repeats || in.repeats;
}

void ClipWedge(const Mesh& in, Vector2 centre, float startDegrees, float sweepDegrees, Mesh& out) {
    if (std::fabs(sweepDegrees) >= 360) {
        out.Append(in);
        return;
    }
    if (sweepDegrees == 0) return;
    // Counter-clockwise from a0 to a1; a wedge over half a turn is two convex ones.
    float a0 = sweepDegrees > 0 ? startDegrees : startDegrees + sweepDegrees;
    float sweep = std::fabs(sweepDegrees);
    while (sweep > 0) {
        float part = std::min(sweep, 180.0f);
        float r0 = a0 * Mathf::Deg2Rad, r1 = (a0 + part) * Mathf::Deg2Rad;
        Vector2 d0{std::cos(r0), std::sin(r0)}, d1{std::cos(r1), std::sin(r1)};
        // The normals point to the left of the first edge and to the right of the second. Start 90
        // with sweep -270 begins at -180 and is done as 180 and then 90 degrees.
        HalfPlane planes[2] = {{centre, {-d0.y, d0.x}}, {centre, {d1.y, -d1.x}}};
        Clip(in, planes, 2, out);
        a0 += part;
        sweep -= part;
    }
}

} // namespace engine::MeshClip
