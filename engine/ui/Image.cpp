/*
 * Builds the mesh for a sprite or plain rectangle and draws it tinted. GetMesh() rebuilds only
 * when something that shapes the mesh has changed; colour is applied in Draw(), so fades and
 * pressed states reuse the mesh. Rebuild() fits the rectangle, lays out the shape, and for a
 * partial fill clips it from a scratch mesh into the final one.
 */
#include "engine/ui/Image.h"

#include "engine/content/Resources.h"
#include "engine/render/detail/MeshDraw.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/MeshClip.h"

#include <algorithm>

namespace engine {

void Image::Describe(ComponentTypeBuilder<Image>& b) {
    b.Inherit<Graphic>();
    ENGINE_FIELDS(b, sprite, type, fillMethod);
    // Goes through the setter so that values from content are clamped to 0..1.
    b.Property<float>("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
    ENGINE_FIELDS(b, fillOrigin, fillClockwise, preserveAspect);
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Vector2 Image::PreferredSize() const {
    if (!sprite) return {0, 0};
    // World units times pixels per unit: a 2x1 sprite at 100 prefers 200x100.
    return sprite->Size() * sprite->PixelsPerUnit();
}

const Mesh& Image::GetMesh() {
    RectTransform* rt = Rect();
    engine::Rect rect = rt ? rt->GetRect() : engine::Rect{};
    // Whatever Rebuild() reads from this image must be in the key, or a change to it would keep
    // showing the old mesh.
    Key key{
        rect,       sprite.get(),  type,          fillMethod, std::clamp(fillAmount, 0.0f, 1.0f),
        fillOrigin, fillClockwise, preserveAspect};
    if (!(key == built)) {
        built = key;
        Rebuild(rect);
    }
    return mesh;
}

void Image::Rebuild(const engine::Rect& full) {
    mesh.Clear();
    scratch.Clear();
    engine::Rect r = full;
    bool whole = type == ImageType::Simple || type == ImageType::Filled;
    if (preserveAspect && sprite && whole && sprite->Size().x > 0 && sprite->Size().y > 0) {
        // The largest rectangle of the sprite's shape that fits, centred.
        float aspect = sprite->Size().x / sprite->Size().y;
        // A square sprite in a 300x100 rectangle: 3 > 1, so the width shrinks to 100 and x moves
        // by 100. The floor on the height avoids dividing by zero.
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    // Clipping needs a separate source, so a partial fill builds in `scratch`; everything else
    // goes straight into `mesh`.
    Mesh& shape = (type == ImageType::Filled && fillAmount < 1) ? scratch : mesh;
    if (!sprite) {
        // The v coordinate runs against y: the bottom edge has 1, the top 0.
        int a = shape.AddVertex({r.x, r.y}, Color::White(), {0, 1});
        int b = shape.AddVertex({r.XMax(), r.y}, Color::White(), {1, 1});
        int c = shape.AddVertex({r.XMax(), r.YMax()}, Color::White(), {1, 0});
        int d = shape.AddVertex({r.x, r.YMax()}, Color::White(), {0, 0});
        shape.AddQuad(a, b, c, d);
    } else if (whole ||
               (type == ImageType::Sliced && !sprite->Border().Any() && !sprite->IsVector())) {
        // The natural shape stretched over the rectangle.
        const Mesh& natural = sprite->NaturalMesh();
        Vector2 size = sprite->Size(), pivot = sprite->Pivot();
        // Sprite vertices are relative to the pivot, so `lo` is the sprite's lower left corner.
        // For a 2x2 sprite with a centred pivot it is (-1, -1); in a rectangle 100 wide k.x is 50,
        // and a vertex at x 1 lands on the right edge.
        Vector2 lo{-pivot.x * size.x, -pivot.y * size.y};
        // A sprite without extent collapses to zero scale instead of dividing by zero.
        Vector2 k{size.x > 0 ? r.width / size.x : 0, size.y > 0 ? r.height / size.y : 0};
        for (const MeshVertex& v : natural.vertices)
            shape.vertices.push_back(
                {{r.x + (v.position.x - lo.x) * k.x, r.y + (v.position.y - lo.y) * k.y},
                 v.color,
                 v.uv});
        shape.indices = natural.indices;
    } else {
        // Borders and tiles keep the sprite's own pixels: build at the size in world units,
        // then scale to canvas units.
        float ppu = sprite->PixelsPerUnit() > 0 ? sprite->PixelsPerUnit() : 100;
        Vector2 drawSize{r.width / ppu, r.height / ppu};
        sprite->Build(shape,
                      type == ImageType::Tiled ? SpriteDrawMode::Tiled : SpriteDrawMode::Sliced,
                      drawSize);
        Vector2 pivot = sprite->Pivot();
        // Build() also works around the pivot, so the pivot's place in the rectangle is the
        // offset.
        Vector2 offset{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
        for (MeshVertex& v : shape.vertices)
            v.position = offset + v.position * ppu;
    }
    if (&shape == &mesh) return;
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    // `mesh` was cleared above, so an empty fill leaves nothing to draw.
    if (f <= 0) return;
    using MeshClip::HalfPlane;
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        // A point on the cut and the direction to keep. For a width of 100 at 0.25, origin 1 keeps
        // the right end from 75 on, any other value the left end up to 25.
        HalfPlane h = fillOrigin == 1 ? HalfPlane{{r.XMax() - r.width * f, 0}, {1, 0}}
                                      : HalfPlane{{r.x + r.width * f, 0}, {-1, 0}};
        MeshClip::Clip(shape, &h, 1, mesh);
        break;
    }
    case FillMethod::Vertical: {
        HalfPlane h = fillOrigin == 1 ? HalfPlane{{0, r.YMax() - r.height * f}, {0, 1}}
                                      : HalfPlane{{0, r.y + r.height * f}, {0, -1}};
        MeshClip::Clip(shape, &h, 1, mesh);
        break;
    }
    case FillMethod::Radial360: {
        static constexpr float kStart[4] = {-90, 0, 90, 180}; // bottom, right, top, left
        // Clamped because content can set any origin and it indexes the table.
        float start = kStart[std::clamp(fillOrigin, 0, 3)];
        Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        // Angles grow counterclockwise, so a clockwise sweep is negative: origin 2 at 0.25 runs
        // from 90 to 0 degrees and shows the top right quarter.
        MeshClip::ClipWedge(shape, centre, start, fillClockwise ? -360 * f : 360 * f, mesh);
        break;
    }
    }
}

void Image::Draw(const UIDrawContext& context) {
    const Mesh& m = GetMesh();
    Color tint = DrawColor(context.groupAlpha);
    if (m.Empty() || tint.a <= 0) return;
    const Texture* texture = nullptr;
    engine::Rect uv{0, 0, 1, 1};
    if (sprite) {
        if (type == ImageType::Tiled) {
            // The repeat texture comes with its own uv rectangle; the two must be chosen together.
            texture = sprite->RepeatTexture();
            uv = sprite->RepeatUvRect();
        } else {
            texture = sprite->GetTexture();
            uv = sprite->UvRect();
        }
    }
    DrawMesh(context.list, m, texture, context.localToScreen, tint, uv);
}

} // namespace engine
