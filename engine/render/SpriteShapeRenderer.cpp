/*
 * Builds a fill mesh and an edge mesh from a closed outline of local points and draws them with
 * the profile's look. Prepare calls Rebuild, which compares the point version, profile, profile
 * version and smoothing settings with those of the last build and returns early when they match.
 * Draw then uses the stored meshes, so it relies on Prepare having run. Edits to the points must
 * raise `pointsVersion`, or the old outline stays on screen.
 */
#include "engine/render/SpriteShapeRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Geometry.h"
#include "engine/render/detail/MeshDraw.h"
#include "engine/render/detail/RenderAssets.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SpriteShapeRenderer::Describe(ComponentTypeBuilder<SpriteShapeRenderer>& b) {
    RenderAssets::RegisterLoaders();
    b.Inherit<Renderer>();
    ENGINE_FIELDS(b, profile, color, smooth, splineDetail);
    b.Property<std::vector<Vector2>>("points", &SpriteShapeRenderer::Points,
                                     &SpriteShapeRenderer::SetPoints);
}

Vector2 SpriteShapeRenderer::GetPosition(int index) const {
    if (index < 0 || index >= int(points.size())) return {};
    return points[size_t(index)];
}

void SpriteShapeRenderer::SetPosition(int index, Vector2 local) {
    if (index < 0 || index >= int(points.size())) return;
    points[size_t(index)] = local;
    ++pointsVersion;
}

void SpriteShapeRenderer::SetPoints(const std::vector<Vector2>& localPoints) {
    points = localPoints;
    ++pointsVersion;
}

namespace {
// Gives the curve between p1 and p2, with p0 and p3 shaping the tangents. At t = 0 the terms
// reduce to p1 and at t = 1 to p2, so neighbouring spans meet exactly at the control points.
Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}
} // namespace

void SpriteShapeRenderer::Rebuild() {
    // Profiles start at version 1, so 0 stands for having none.
    unsigned profileVersion = profile ? profile->Version() : 0;
    // Clamped before the comparison, so going from 40 to 50 pieces, both held at 32, causes no
    // rebuild.
    int detail = std::clamp(splineDetail, 1, 32);
    if (builtPointsVersion == pointsVersion && builtProfile == profile.get() &&
        builtProfileVersion == profileVersion && builtSmooth == smooth && builtDetail == detail)
        return;
    // Recorded before the early return below, so a shape with too few points is not rebuilt on
    // each call.
    builtPointsVersion = pointsVersion;
    builtProfile = profile.get();
    builtProfileVersion = profileVersion;
    builtSmooth = smooth;
    builtDetail = detail;

    fill.Clear();
    edge.Clear();
    outline.clear();
    size_t n = points.size();
    // Fewer than three points enclose nothing; both meshes stay empty and Prepare reports nothing
    // to draw.
    if (n < 3) return;
    if (smooth) {
        for (size_t i = 0; i < n; ++i) {
            // Indices wrap round, so the last span joins the first point and closes the curve.
            Vector2 p0 = points[(i + n - 1) % n], p1 = points[i], p2 = points[(i + 1) % n],
                    p3 = points[(i + 2) % n];
            // Stops short of t = 1, because that point is the next span's first; 4 points at
            // detail 8 give 32 outline points with no duplicates.
            for (int s = 0; s < detail; ++s)
                outline.push_back(CatmullRom(p0, p1, p2, p3, float(s) / float(detail)));
        }
    } else {
        outline = points;
    }

    const Sprite* tile = profile && profile->Fill() ? profile->Fill().get() : nullptr;
    Vector2 tileSize = tile ? tile->Size() : Vector2{1, 1};
    // The size divides the texture coordinates below, so a nearly flat tile falls back to 1 x 1.
    if (tileSize.x <= 1e-4f || tileSize.y <= 1e-4f) tileSize = {1, 1};
    Color fillColor = profile ? profile->FillColor() : Color::White();
    // Coordinates come from local position, not from the outline's extent, so moving one corner
    // does not slide the pattern elsewhere. With a 2 x 1 tile, the point (3, 1) gets (1.5, -1).
    for (Vector2 p : outline)
        // Texture rows run down: v grows as y falls.
        fill.AddVertex(p, fillColor, {p.x / tileSize.x, -p.y / tileSize.y});
    fill.repeats = tile != nullptr;
    // A failed triangulation only warns; the indices it produced are kept and the edge is still
    // built.
    if (!geometry::Triangulate(outline.data(), int(outline.size()), 0, fill.indices, scratch))
        Log::Warning("SpriteShapeRenderer on \"", gameObject->name,
                     "\": its outline crosses itself; the fill may show gaps");
    if (profile && profile->EdgeWidth() > 0 && profile->EdgeColor().a > 0)
        geometry::Stroke(edge, outline.data(), int(outline.size()), true, profile->EdgeWidth(),
                         profile->EdgeWidth(), profile->EdgeColor(), profile->EdgeColor());
    Rect a{}, b{};
    bool hasFill = fill.Bounds(a), hasEdge = edge.Bounds(b);
    // The stroke has width and can reach past the fill, so the bounds cover both: 0 to 2 joined
    // with -0.1 to 2.1 gives x = -0.1 and width 2.2.
    if (hasFill && hasEdge) {
        float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        localBounds = {x0, y0, std::max(a.XMax(), b.XMax()) - x0,
                       std::max(a.YMax(), b.YMax()) - y0};
    } else {
        localBounds = hasFill ? a : b;
    }
}

bool SpriteShapeRenderer::Prepare(Rect& worldBounds) {
    Rebuild();
    if (fill.Empty() && edge.Empty()) return false;
    worldBounds = WorldBoundsOf(localBounds);
    return true;
}

void SpriteShapeRenderer::Draw(const DrawContext& context) {
    if (color.a <= 0) return;
    const Material& m = EffectiveMaterial();
    Affine2 toScreen = context.worldToScreen * renderState.pose;
    // The profile's colours are already in the vertices, so this tint holds only the renderer's
    // colour, the material and the light, and applies to fill and edge alike.
    Color tint = color * m.color * context.light;
    BlendScope blend(context.list, m.blend);
    const Sprite* tile = profile && profile->Fill() ? profile->Fill().get() : nullptr;
    // A material texture takes the place of the profile's tile but keeps the coordinates built
    // from the tile's size.
    if (m.mainTexture) {
        DrawMesh(context.list, fill, m.mainTexture.get(), toScreen, tint, {0, 0, 1, 1},
                 m.TextureOffset());
    } else if (tile) {
        DrawMesh(context.list, fill, tile->RepeatTexture(), toScreen, tint, tile->RepeatUvRect(),
                 m.TextureOffset());
    } else {
        DrawMesh(context.list, fill, nullptr, toScreen, tint);
    }
    // Drawn after the fill so the band lies over its border, and untextured even when the fill has
    // an image.
    DrawMesh(context.list, edge, nullptr, toScreen, tint);
}

} // namespace engine
