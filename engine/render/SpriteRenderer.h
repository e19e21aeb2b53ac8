#pragma once

#include "engine/content/Resources.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

// Draws a sprite at the object's pose: tinted by `color` (alpha included), mirrored by the
// flips (about the pivot) or by a negative scale, in one of three modes: Simple (natural
// size), Sliced (`size`, borders kept) or Tiled (`size` filled with whole copies from the
// bottom left, the last ones cut). A missing sprite draws nothing.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // World units, for Sliced and Tiled.
    Vector2 size{1, 1};

    static void Describe(ComponentTypeBuilder<SpriteRenderer>& b);

    // The local triangles of the current sprite, mode and size (flips not applied), pivot at
    // the origin. Particle systems emit from it.
    const Mesh& LocalMesh();
    // Local bounds of what is drawn (flips applied).
    Rect LocalBounds();

    bool Prepare(Rect& worldBounds) override;
    void Draw(const DrawContext& context) override;

private:
    void Rebuild();

    Mesh mesh;
    Rect meshBounds;
    const Sprite* builtSprite = nullptr;
    SpriteDrawMode builtMode = SpriteDrawMode::Simple;
    Vector2 builtSize;
    bool built = false;
};

template <> struct EnumNames<SpriteDrawMode> {
    static constexpr const char* const items[] = {"Simple", "Sliced", "Tiled"};
    static constexpr const char* const* names = items;
    static constexpr int count = 3;
};

} // namespace engine
