/*
 * Keeps a list of points and turns it into a coloured band of triangles. Prepare flattens the
 * points to x, y, has geometry::Stroke build the mesh and reports its bounds; Draw then projects
 * that mesh, so it depends on the Prepare before it.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/detail/Geometry.h"
#include "engine/render/detail/MeshDraw.h"

#include <algorithm>
#include <cmath>

namespace engine {

void LineRenderer::Describe(ComponentTypeBuilder<LineRenderer>& b) {
    b.Inherit<Renderer>();
    ENGINE_FIELDS(b, useWorldSpace, loop, startWidth, endWidth, startColor, endColor);
    b.Property<std::vector<Vector3>>("positions", &LineRenderer::Positions,
                                     &LineRenderer::SetPositionList);
}

void LineRenderer::SetPositionCount(int count) {
    // Points below the new count keep their values.
    positions.resize(size_t(std::max(0, count)));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= int(positions.size())) return {};
    return positions[size_t(index)];
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= int(positions.size())) return;
    positions[size_t(index)] = p;
}

// The points must not lie in this line's own vector, which assign overwrites.
void LineRenderer::SetPositions(const Vector3* points, int count) {
    if (!points || count <= 0) {
        positions.clear();
        return;
    }
    positions.assign(points, points + count);
}

bool LineRenderer::Prepare(Rect& worldBounds) {
    // Rebuilt every frame: lines are few and usually move (beams, threads).
    mesh.Clear();
    flat.clear();
    // A point with a non-finite x or y is left out, and its neighbours follow each other directly:
    // of 4 points with one NaN, 3 remain.
    for (const Vector3& p : positions)
        if (std::isfinite(p.x) && std::isfinite(p.y)) flat.push_back({p.x, p.y});
    if (flat.size() < 2) return false;
    geometry::Stroke(mesh, flat.data(), int(flat.size()), loop, startWidth, endWidth, startColor,
                     endColor);
    if (!mesh.Bounds(localBounds)) return false;
    if (useWorldSpace)
        worldBounds = localBounds;
    else
        worldBounds = WorldBoundsOf(localBounds);
    return true;
}

void LineRenderer::Draw(const DrawContext& context) {
    const Material& m = EffectiveMaterial();
    // World-space points already include any placement, so the object's pose is applied to local
    // ones alone.
    Affine2 toScreen =
        useWorldSpace ? context.worldToScreen : context.worldToScreen * renderState.pose;
    BlendScope blend(context.list, m.blend);
    if (m.mainTexture)
        DrawMesh(context.list, mesh, m.mainTexture.get(), toScreen, m.color * context.light,
                 {0, 0, 1, 1}, m.TextureOffset());
    else
        DrawMesh(context.list, mesh, nullptr, toScreen, m.color * context.light);
}

} // namespace engine
