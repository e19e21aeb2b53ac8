#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

enum class SpriteShape { Image, Rectangle, RoundedRectangle, Circle, Polygon };
enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Slicing borders in world units: the parts kept at their size when a sprite is stretched.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// How a vector sprite looks. Sizes are world units.
struct VectorSpriteDesc {
    SpriteShape shape = SpriteShape::Rectangle;
    Vector2 size{1, 1};
    float cornerRadius = 0;
    int segments = 0; // per corner / around a circle; 0 = chosen from the size
    // Polygon corners in local units, the pivot at the origin (size and pivot then follow).
    std::vector<Vector2> points;
    Color fill = Color::White();
    bool gradient = false;
    Color gradientEnd = Color::White();
    float gradientAngle =
        90; // degrees: 90 runs from `fill` at the bottom to `gradientEnd` at the top
    Color outline = Color::Clear();
    float outlineWidth = 0;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float pixelsPerUnit = 100; // resolution of its raster (tiling, shape fills)
};

// Something a renderer draws: a vector shape made of triangles, or a part of an image. Both
// have a size in world units, a pivot (the origin, as fractions of the size from the bottom
// left) and slicing borders. Sprites are immutable and shared: content names them by path
// (JSON files, or bare PNGs) and Resources loads and caches them; code may make them too.
// A JSON sprite is either a vector shape:
//   {"shape": "roundedRectangle", "size": [2, 1], "cornerRadius": 0.2, "fill": "#E04030",
//    "gradient": {"to": "#FFA040", "angle": 90}, "outline": {"color": "#000000", "width": 0.05},
//    "pivot": [0.5, 0.5], "border": [0.2, 0.2, 0.2, 0.2]}
// (shapes "rectangle", "roundedRectangle", "circle" with "size" or "radius", "polygon" with
// "points" in local units), or a part of an image:
//   {"image": "door.png", "pixelsPerUnit": 100, "rect": [x, y, w, h], "pivot": [0.5, 0],
//    "border": [left, bottom, right, top] (pixels)}
class Sprite {
public:
    ~Sprite();

    // "sprites/box" or "sprites/box.json" under the content root (Resources), cached. Null
    // with a log line when the file is missing or malformed.
    static std::shared_ptr<const Sprite> Load(const std::string& path);
    // A sprite from JSON text; images are looked up relative to `folder`, then the content
    // folder. Null with a log line on errors.
    static std::shared_ptr<Sprite> Parse(const std::string& json, const std::string& name,
                                         const std::string& folder = "");
    static std::shared_ptr<Sprite> FromVector(const VectorSpriteDesc& desc,
                                              const std::string& name = "");
    // A part of an image (`pixelRect` in pixels from the top left; null = all of it).
    static std::shared_ptr<Sprite>
    FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                Vector2 pivot = {0.5f, 0.5f}, const Rect* pixelRect = nullptr,
                SpriteBorder borderPixels = {}, const std::string& name = "");
    // Makes `sprite` loadable under `path` (content and clones name sprites).
    static void Register(const std::string& path, const std::shared_ptr<const Sprite>& sprite);

    const std::string& Name() const { return name; }
    bool IsVector() const { return !texture; }
    SpriteShape Shape() const { return IsVector() ? desc.shape : SpriteShape::Image; }
    // Natural size in world units.
    Vector2 Size() const { return size; }
    Vector2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    const SpriteBorder& Border() const { return border; }
    const VectorSpriteDesc& Vector() const { return desc; }

    // The image (null for vector sprites) and the part of it this sprite covers (0..1).
    const Texture* GetTexture() const { return texture.get(); }
    const std::shared_ptr<Texture>& SharedTexture() const { return texture; }
    Rect UvRect() const { return uvRect; }
    // The image, or the vector shape rasterised at its pixels per unit: what tiling and
    // shape fills repeat. uv 0..1 of RepeatUvRect() covers the sprite.
    const Texture* RepeatTexture() const;
    Rect RepeatUvRect() const { return IsVector() ? Rect{0, 0, 1, 1} : uvRect; }

    // The triangles at natural size, pivot at the origin, y up.
    const Mesh& NaturalMesh() const { return natural; }
    // Appends the triangles for a draw mode and size (Simple ignores `drawSize`).
    void Build(Mesh& out, SpriteDrawMode mode, Vector2 drawSize) const;

private:
    Sprite() = default;
    void BuildVector(Mesh& out, Vector2 drawSize) const;
    void BuildImageSliced(Mesh& out, Vector2 drawSize) const;
    void BuildTiled(Mesh& out, Vector2 drawSize) const;

    std::string name;
    VectorSpriteDesc desc;
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    SpriteBorder border;
    Mesh natural;
    mutable std::shared_ptr<Texture> raster;
};

} // namespace engine
