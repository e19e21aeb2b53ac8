/*
 * Turns a sprite into a cached local mesh and draws it with the object's pose, flips, colour and
 * material. Rebuild is the one place the mesh changes; LocalMesh, LocalBounds and Prepare call it
 * first, while Draw uses the mesh as it stands, so Prepare has to run before Draw. Flips never
 * touch the mesh: they are applied to the bounds and to the draw transform.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Texture.h"
#include "engine/render/detail/MeshDraw.h"
#include "engine/render/detail/RenderAssets.h"

namespace engine {

void SpriteRenderer::Describe(ComponentTypeBuilder<SpriteRenderer>& b) {
    RenderAssets::RegisterLoaders();
    b.Inherit<Renderer>();
    ENGINE_FIELDS(b, sprite, color, flipX, flipY, drawMode, size);
}

void SpriteRenderer::Rebuild() {
    // Simple ignores `size`, so changing it in that mode keeps the mesh.
    bool sized = drawMode != SpriteDrawMode::Simple;
    if (built && builtSprite == sprite.get() && builtMode == drawMode &&
        (!sized || builtSize == size))
        return;
    mesh.Clear();
    if (sprite) sprite->Build(mesh, drawMode, size);
    if (!mesh.Bounds(meshBounds)) meshBounds = {};
    builtSprite = sprite.get();
    builtMode = drawMode;
    builtSize = size;
    built = true;
}

const Mesh& SpriteRenderer::LocalMesh() {
    Rebuild();
    return mesh;
}

Rect SpriteRenderer::LocalBounds() {
    Rebuild();
    Rect r = meshBounds;
    // Mirroring swaps the ends: x from -0.5 to 1.5 becomes -1.5 to 0.5, so the new left is the
    // negated old right.
    if (flipX) r.x = -r.XMax();
    if (flipY) r.y = -r.YMax();
    return r;
}

bool SpriteRenderer::Prepare(Rect& worldBounds) {
    // A transparent sprite still counts for visibility (a fade-in starts seen).
    if (!sprite) return false;
    Rebuild();
    if (mesh.Empty()) return false;
    worldBounds = WorldBoundsOf(LocalBounds());
    return true;
}

void SpriteRenderer::Draw(const DrawContext& context) {
    if (mesh.Empty() || color.a <= 0) return;
    const Material& m = EffectiveMaterial();
    // The flip scale sits innermost, so it mirrors about the pivot before the pose applies.
    Affine2 local = renderState.pose * Affine2::Scale(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
    Affine2 toScreen = context.worldToScreen * local;
    Color tint = color * m.color * context.light;
    const Texture* texture;
    Rect uv;
    // A material texture replaces the sprite's own image and is mapped over its full range, not
    // the sprite's part of an atlas.
    if (m.mainTexture) {
        texture = m.mainTexture.get();
        uv = {0, 0, 1, 1};
    } else if (drawMode == SpriteDrawMode::Tiled) {
        texture = sprite->RepeatTexture();
        uv = sprite->RepeatUvRect();
    } else {
        texture = sprite->GetTexture(); // null for a vector shape: untextured
        uv = sprite->UvRect();
    }
    Vector2 offset = texture ? m.TextureOffset() : Vector2{};
    BlendScope blend(context.list, m.blend);
    DrawMesh(context.list, mesh, texture, toScreen, tint, uv, offset);
}

} // namespace engine
