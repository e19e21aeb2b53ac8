/*
 * Creates sprites from JSON text, texture regions or vector shapes, and turns them into triangle
 * meshes. Parse picks the kind and hands over to FromTexture or FromVector, which fix the size,
 * pivot and border and then fill the natural mesh. Build copies that mesh or makes a resized one,
 * depending on the draw mode. Geometry is in local units with y up and the pivot at the origin, so
 * the builders depend on pivot and size being set first. RepeatTexture draws a vector sprite's
 * natural mesh into a texture and keeps it for later calls.
 */
#include "engine/render/Sprite.h"

#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/Geometry.h"
#include "engine/render/detail/MeshDraw.h"
#include "engine/render/detail/RenderAssets.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// An explicit segment count wins, capped at 64. Otherwise a corner gets one segment per four
// pixels of radius, from 3 to 16: radius 0.25 at 100 pixels per unit gives 25 / 4, so 6.
int CornerSegments(const VectorSpriteDesc& d, float radius) {
    if (d.segments > 0) return std::min(d.segments, 64);
    return std::clamp(int(radius * d.pixelsPerUnit / 4), 3, 16);
}

// Uses the larger radius, at one segment per two pixels: 0.5 units at 100 pixels per unit gives
// 25. An explicit count is raised to at least 3, since fewer points enclose no area.
int CircleSegments(const VectorSpriteDesc& d, Vector2 radii) {
    if (d.segments > 0) return std::clamp(d.segments, 3, 256);
    return std::clamp(int(std::max(radii.x, radii.y) * d.pixelsPerUnit / 2), 16, 96);
}

// Outline points of a convex shape at `size`, centred on `centre`.
void ConvexOutline(const VectorSpriteDesc& d, std::vector<Vector2>& out, Vector2 centre,
                   Vector2 size, float radius) {
    switch (d.shape) {
    case SpriteShape::Circle:
        geometry::Ellipse(out, centre, size * 0.5f, CircleSegments(d, size * 0.5f));
        break;
    case SpriteShape::RoundedRectangle:
        geometry::RoundedRectangle(out, centre, size, radius, CornerSegments(d, radius));
        break;
    default:
        geometry::RoundedRectangle(out, centre, size, 0, 0);
        break;
    }
}

// Projects p onto the gradient direction and maps lo..hi to 0..1. When the range is empty, t is 0
// and the result is the plain fill colour, which avoids a division by zero.
Color GradientAt(const VectorSpriteDesc& d, Vector2 p, Vector2 dir, float lo, float hi) {
    if (!d.gradient) return d.fill;
    float t = hi > lo ? (Vector2::Dot(p, dir) - lo) / (hi - lo) : 0;
    return Color::Lerp(d.fill, d.gradientEnd, std::clamp(t, 0.0f, 1.0f));
}

} // namespace

Sprite::~Sprite() = default;

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    RenderAssets::RegisterLoaders();
    return Resources::Load<Sprite>(path);
}

void Sprite::Register(const std::string& path, const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite || path.empty()) return;
    RenderAssets::RegisterLoaders();
    Resources::Add<Sprite>(path, sprite);
}

std::shared_ptr<Sprite> Sprite::Parse(const std::string& text, const std::string& spriteName,
                                      const std::string& folder) {
    json::Document doc;
    if (!doc.Parse(text, "Sprite \"" + spriteName + "\"")) return nullptr;
    json::Reader r = doc.Root();
    if (!r.IsObject()) {
        Log::Error("Sprite \"", spriteName, "\": expected an object");
        return nullptr;
    }
    std::string image = r.String("image", "");
    float ppu = r.Number("pixelsPerUnit", 100);
    // Written as a negated test so that NaN is rejected along with zero and negative values.
    if (!(ppu > 0)) {
        Log::Error("Sprite \"", spriteName, "\": pixelsPerUnit must be positive; using 100");
        ppu = 100;
    }
    Vector2 pivot = r.Vec2("pivot", {0.5f, 0.5f});
    float b[4] = {0, 0, 0, 0};
    r.Numbers("border", b, 4);
    SpriteBorder border{std::max(0.0f, b[0]), std::max(0.0f, b[1]), std::max(0.0f, b[2]),
                        std::max(0.0f, b[3])};

    // An image takes precedence: this branch always returns, so shape, fill and outline keys are
    // not read when an image is named.
    if (!image.empty()) {
        std::string file = RenderAssets::ResolveBeside(folder, image);
        if (file.empty()) {
            Log::Error("Sprite \"", spriteName, "\": no image \"", image, "\"");
            return nullptr;
        }
        auto texture = Texture::FromFile(file);
        if (!texture) return nullptr;
        float rect[4] = {0, 0, 0, 0};
        // The rectangle counts only when all four numbers were read; otherwise a null pointer is
        // passed and the whole image is used.
        bool hasRect = r.Numbers("rect", rect, 4) == 4;
        Rect pixelRect{rect[0], rect[1], rect[2], rect[3]};
        return FromTexture(texture, ppu, pivot, hasRect ? &pixelRect : nullptr, border, spriteName);
    }

    VectorSpriteDesc d;
    d.pixelsPerUnit = ppu;
    d.pivot = pivot;
    d.border = border;
    std::string shape = r.String("shape", "rectangle");
    if (shape == "rectangle" || shape == "rect")
        d.shape = SpriteShape::Rectangle;
    else if (shape == "roundedRectangle" || shape == "roundedRect")
        d.shape = SpriteShape::RoundedRectangle;
    else if (shape == "circle" || shape == "ellipse")
        d.shape = SpriteShape::Circle;
    else if (shape == "polygon")
        d.shape = SpriteShape::Polygon;
    else
        Log::Error("Sprite \"", spriteName, "\": unknown shape \"", shape,
                   "\"; drawing a rectangle");
    d.size = r.Vec2("size", {1, 1});
    // For a circle, radius replaces whatever size said: radius 0.5 gives a size of 1 x 1.
    if (r.Has("radius") && d.shape == SpriteShape::Circle) {
        float radius = r.Number("radius", 0.5f);
        d.size = {2 * radius, 2 * radius};
    }
    d.cornerRadius = r.Number("cornerRadius", r.Number("radius", 0));
    d.segments = int(r.Number("segments", 0));
    d.fill = r.ColorValue("fill", Color::White());
    if (json::Reader g = r.Child("gradient"); g.IsObject()) {
        d.gradient = true;
        // Read before "from" overwrites d.fill, so a gradient that gives only "from" runs from
        // that colour to the sprite's original fill.
        d.gradientEnd = g.ColorValue("to", d.fill);
        if (g.Has("from")) d.fill = g.ColorValue("from", d.fill);
        d.gradientAngle = g.Number("angle", 90);
    }
    if (json::Reader o = r.Child("outline"); o.IsObject()) {
        d.outline = o.ColorValue("color", Color::Black());
        d.outlineWidth = std::max(0.0f, o.Number("width", 0.05f));
    }
    if (d.shape == SpriteShape::Polygon) {
        r.Points("points", d.points);
        if (d.points.size() < 3) {
            Log::Error("Sprite \"", spriteName, "\": a polygon needs 3 points or more");
            return nullptr;
        }
    }
    return FromVector(d, spriteName);
}

std::shared_ptr<Sprite> Sprite::FromVector(const VectorSpriteDesc& desc,
                                           const std::string& spriteName) {
    std::shared_ptr<Sprite> s(new Sprite());
    s->name = spriteName;
    s->desc = desc;
    s->pixelsPerUnit = desc.pixelsPerUnit > 0 ? desc.pixelsPerUnit : 100;
    s->border = desc.border;
    // A polygon's size and pivot come from its points, not from the description, so that the
    // points' own origin stays the pivot. Points spanning x from -1 to 3 give width 4 and pivot.x
    // = 1 / 4 = 0.25. A flat box falls back to 0.5 on that axis.
    if (desc.shape == SpriteShape::Polygon) {
        Rect box;
        Mesh tmp;
        for (Vector2 p : desc.points)
            tmp.AddVertex(p, {});
        tmp.Bounds(box);
        s->size = {box.width, box.height};
        s->pivot = {box.width > 0 ? -box.x / box.width : 0.5f,
                    box.height > 0 ? -box.y / box.height : 0.5f};
    } else {
        s->size = {std::abs(desc.size.x), std::abs(desc.size.y)};
        s->pivot = desc.pivot;
    }
    // Keeps the stored description in step with the derived pivot. Both size and pivot must be
    // final here, because BuildVector reads them.
    s->desc.pivot = s->pivot;
    s->BuildVector(s->natural, s->size);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> tex, float ppu, Vector2 pivot,
                                            const Rect* pixelRect, SpriteBorder borderPixels,
                                            const std::string& spriteName) {
    if (!tex) return nullptr;
    std::shared_ptr<Sprite> s(new Sprite());
    s->name = spriteName;
    s->texture = std::move(tex);
    s->pixelsPerUnit = ppu > 0 ? ppu : 100;
    s->pivot = pivot;
    float tw = float(s->texture->Width()), th = float(s->texture->Height());
    Rect px{0, 0, tw, th};
    if (pixelRect) {
        px = *pixelRect;
        // The origin is clamped first and the extent then limited to what remains: in an image 100
        // pixels wide, x = 80 with width 50 becomes width 20. A rectangle left with no area is
        // replaced by the full image.
        px.x = std::clamp(px.x, 0.0f, tw);
        px.y = std::clamp(px.y, 0.0f, th);
        px.width = std::clamp(px.width, 0.0f, tw - px.x);
        px.height = std::clamp(px.height, 0.0f, th - px.y);
        if (px.width <= 0 || px.height <= 0) {
            Log::Error("Sprite \"", spriteName,
                       "\": its rectangle is outside the image; using all of it");
            px = {0, 0, tw, th};
        }
    }
    s->uvRect = {px.x / tw, px.y / th, px.width / tw, px.height / th};
    s->size = {px.width / s->pixelsPerUnit, px.height / s->pixelsPerUnit};
    // Borders arrive in pixels and are kept in units, like size: 16 pixels at 100 per unit become
    // 0.16. FromVector stores its border unconverted.
    s->border = {borderPixels.left / s->pixelsPerUnit, borderPixels.bottom / s->pixelsPerUnit,
                 borderPixels.right / s->pixelsPerUnit, borderPixels.top / s->pixelsPerUnit};
    Vector2 lo{-pivot.x * s->size.x, -pivot.y * s->size.y};
    Mesh& m = s->natural;
    // Vertex uvs run from 0 to 1 across the sprite's own rectangle, with v = 1 at the bottom edge;
    // uvRect separately holds where that rectangle lies in the texture.
    int a = m.AddVertex(lo, Color::White(), {0, 1});
    int b = m.AddVertex({lo.x + s->size.x, lo.y}, Color::White(), {1, 1});
    int c = m.AddVertex({lo.x + s->size.x, lo.y + s->size.y}, Color::White(), {1, 0});
    int d = m.AddVertex({lo.x, lo.y + s->size.y}, Color::White(), {0, 0});
    m.AddQuad(a, b, c, d);
    return s;
}

void Sprite::BuildVector(Mesh& out, Vector2 drawSize) const {
    const VectorSpriteDesc& d = desc;
    Vector2 sz{std::abs(drawSize.x), std::abs(drawSize.y)};
    Vector2 centre{(0.5f - pivot.x) * sz.x, (0.5f - pivot.y) * sz.y};
    std::vector<Vector2> outline;
    // A radius above half the shorter side would make opposite corners overlap, so a 2 x 1 shape
    // is limited to 0.5.
    float radius = std::min(d.cornerRadius, 0.5f * std::min(sz.x, sz.y));
    if (d.shape == SpriteShape::Polygon) {
        // Polygon points are already relative to the pivot, so scaling them about the origin keeps
        // the pivot in place. An axis with zero natural size is left unscaled.
        Vector2 scale{size.x > 0 ? sz.x / size.x : 1, size.y > 0 ? sz.y / size.y : 1};
        for (Vector2 p : d.points)
            outline.push_back(Vector2::Scale(p, scale));
    } else {
        ConvexOutline(d, outline, centre, sz, radius);
    }
    if (outline.size() < 3) return;

    float angle = d.gradientAngle * kPi / 180;
    Vector2 dir{std::cos(angle), std::sin(angle)};
    // Measures the outline's extent along the gradient direction, so the two end colours land
    // exactly on the outermost points whatever the angle.
    float lo = Vector2::Dot(outline[0], dir), hi = lo;
    for (Vector2 p : outline) {
        lo = std::min(lo, Vector2::Dot(p, dir));
        hi = std::max(hi, Vector2::Dot(p, dir));
    }
    Rect box{centre.x - sz.x / 2, centre.y - sz.y / 2, sz.x, sz.y};
    auto uvOf = [&](Vector2 p) {
        return Vector2{box.width > 0 ? (p.x - box.x) / box.width : 0,
                       box.height > 0 ? 1 - (p.y - box.y) / box.height : 0};
    };

    // The mesh may already hold vertices, so the polygon's indices have to start from this offset.
    int base = int(out.vertices.size());
    if (d.shape == SpriteShape::Polygon) {
        for (Vector2 p : outline)
            out.AddVertex(p, GradientAt(d, p, dir, lo, hi), uvOf(p));
        std::vector<int> scratch;
        geometry::Triangulate(outline.data(), int(outline.size()), base, out.indices, scratch);
    } else {
        // The other shapes are convex, so a fan around the centre covers them. The modulo closes
        // the ring: with n = 4 the last triangle is c, c + 4, c + 1. A polygon may be concave,
        // which is why it is triangulated instead.
        int c = out.AddVertex(centre, GradientAt(d, centre, dir, lo, hi), uvOf(centre));
        for (Vector2 p : outline)
            out.AddVertex(p, GradientAt(d, p, dir, lo, hi), uvOf(p));
        int n = int(outline.size());
        for (int i = 0; i < n; ++i)
            out.AddTriangle(c, c + 1 + i, c + 1 + (i + 1) % n);
    }

    if (d.outlineWidth > 0 && d.outline.a > 0) {
        // Capped at half the shorter side so the inset path keeps a positive size. For a 1 x 1
        // shape and width 0.1 the path is 0.9 across, and the stroke covers 0.4 to 0.5 from the
        // centre, ending on the edge.
        float w = std::min(d.outlineWidth, 0.5f * std::min(sz.x, sz.y));
        std::vector<Vector2> band;
        if (d.shape == SpriteShape::Polygon) {
            band = outline; // centred on the edge
        } else {
            // Inside the edge, so the outline does not grow the shape.
            ConvexOutline(d, band, centre, {sz.x - w, sz.y - w}, std::max(0.0f, radius - w / 2));
        }
        geometry::Stroke(out, band.data(), int(band.size()), true, w, w, d.outline, d.outline);
    }
}

void Sprite::BuildImageSliced(Mesh& out, Vector2 s) const {
    Vector2 sz{std::abs(s.x), std::abs(s.y)};
    float l = border.left, r = border.right, b = border.bottom, t = border.top;
    // Too small for both borders: shrink them in proportion, as a stretched frame would.
    if (l + r > sz.x && l + r > 0) {
        // With both borders 0.3 and a width of 0.3, k is 0.5: each side becomes 0.15 and the
        // middle column has no width.
        float k = sz.x / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > sz.y && b + t > 0) {
        float k = sz.y / (b + t);
        b *= k;
        t *= k;
    }
    Vector2 lo{-pivot.x * sz.x, -pivot.y * sz.y};
    const float xs[4] = {lo.x, lo.x + l, lo.x + sz.x - r, lo.x + sz.x};
    const float ys[4] = {lo.y, lo.y + b, lo.y + sz.y - t, lo.y + sz.y};
    // Texture coordinates use the unshrunk borders, so a squeezed corner still shows its whole
    // piece of the image.
    const float us[4] = {0, border.left / size.x, 1 - border.right / size.x, 1};
    const float vs[4] = {1, 1 - border.bottom / size.y, border.top / size.y, 0};
    int base = int(out.vertices.size());
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            out.AddVertex({xs[i], ys[j]}, Color::White(), {us[i], vs[j]});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Vertices are laid out in rows of four from the bottom, so a + 4 is the one directly
            // above a. For j = 1, i = 2 and base 0 the quad is 6, 7, 11, 10.
            int a = base + j * 4 + i;
            out.AddQuad(a, a + 1, a + 5, a + 4);
        }
}

void Sprite::BuildTiled(Mesh& out, Vector2 s) const {
    Vector2 sz{std::abs(s.x), std::abs(s.y)};
    if (size.x <= 0 || size.y <= 0) return;
    Vector2 lo{-pivot.x * sz.x, -pivot.y * sz.y};
    // Whole tiles start at the bottom left; the last row and column are cut.
    float u1 = sz.x / size.x, vspan = sz.y / size.y;
    // One quad covers the area and its uvs run past 0..1 to repeat the image: 2.5 units of a
    // 1-unit sprite give u from 0 to 2.5 and v from 1 down to -1.5. Starting v at 1 puts a tile's
    // bottom edge on lo.
    int a = out.AddVertex(lo, Color::White(), {0, 1});
    int b = out.AddVertex({lo.x + sz.x, lo.y}, Color::White(), {u1, 1});
    int c = out.AddVertex({lo.x + sz.x, lo.y + sz.y}, Color::White(), {u1, 1 - vspan});
    int d = out.AddVertex({lo.x, lo.y + sz.y}, Color::White(), {0, 1 - vspan});
    out.AddQuad(a, b, c, d);
    // Tells whoever draws the mesh that its uvs go beyond 0..1 and need a wrapping texture.
    out.repeats = true;
}

void Sprite::Build(Mesh& out, SpriteDrawMode mode, Vector2 drawSize) const {
    // A size that is not finite falls back to the natural mesh here, before it can reach the
    // builders' arithmetic.
    if (mode == SpriteDrawMode::Simple || !std::isfinite(drawSize.x) ||
        !std::isfinite(drawSize.y)) {
        out.Append(natural);
        return;
    }
    if (mode == SpriteDrawMode::Tiled) {
        BuildTiled(out, drawSize);
        return;
    }
    if (IsVector()) {
        if (desc.shape == SpriteShape::Polygon) {
            // Stretch the polygon to the size.
            int base = int(out.vertices.size());
            // Only vertices from base onwards are scaled, leaving earlier contents of the mesh
            // alone. Unlike the rebuilt shapes, a polygon's outline is stretched along with it.
            out.Append(natural);
            Vector2 k{size.x > 0 ? std::abs(drawSize.x) / size.x : 1,
                      size.y > 0 ? std::abs(drawSize.y) / size.y : 1};
            for (size_t i = size_t(base); i < out.vertices.size(); ++i)
                out.vertices[i].position = Vector2::Scale(out.vertices[i].position, k);
        } else {
            // Rebuilt at the size: corners and outline keep their size, as slicing would.
            BuildVector(out, drawSize);
        }
        return;
    }
    BuildImageSliced(out, drawSize);
}

const Texture* Sprite::RepeatTexture() const {
    // The returned pointer is borrowed: the sprite holds its image or the cached raster, so
    // callers must not free it.
    if (texture) return texture.get();
    if (raster) return raster.get();
    // Rounded up to whole pixels and kept within 1 to 2048, so tiny sprites still get a surface
    // and huge ones lose detail instead of using unbounded memory.
    int w = std::clamp(int(std::ceil(size.x * pixelsPerUnit)), 1, 2048);
    int h = std::clamp(int(std::ceil(size.y * pixelsPerUnit)), 1, 2048);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        // raster stays null on this path, so the next call tries again.
        Log::Error("Sprite \"", name, "\": cannot rasterise: ", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return Texture::White();
    }
    // Clears to transparent, so pixels the shape does not cover stay see-through in the tiles.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    DrawList list;
    // Scales by the rounded pixel size rather than pixelsPerUnit, so the sprite fills the surface
    // with no empty strip between tiles: 1.005 units at 100 per unit use 101 pixels, a scale of
    // about 100.5.
    float sx = float(w) / std::max(size.x, 1e-6f), sy = float(h) / std::max(size.y, 1e-6f);
    // Flips y, since surface rows run downwards, and places the pivot: for a 1 x 1 sprite on 100 x
    // 100 pixels with a central pivot, the origin lands on 50, 50 and local y = 0.5 on row 0.
    Affine2 toPixels{sx, 0, 0, -sy, pivot.x * size.x * sx, float(h) - pivot.y * size.y * sy};
    DrawMesh(list, natural, nullptr, toPixels, Color::White());
    list.Submit(renderer);
    // Drawing commands may still be queued; they have to reach the surface before its pixels are
    // read.
    SDL_RenderFlush(renderer);
    raster = Texture::FromSurface(surface);
    // Must come before the renderer is destroyed, while the pointer is still valid. The surface
    // goes last because the renderer draws into it.
    Texture::ForgetRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return raster ? raster.get() : Texture::White();
}

} // namespace engine
