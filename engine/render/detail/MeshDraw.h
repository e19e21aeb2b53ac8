#pragma once

#include "engine/core/Color.h"
#include "engine/render/Affine2.h"
#include "engine/render/Material.h"
#include "engine/render/Rect.h"

#include <SDL_pixels.h>

namespace engine {

class DrawList;
class Texture;
struct Mesh;

// Projects a renderer's mesh into a draw list. `uvRect` is the part of the texture the mesh's
// uv 0..1 spans (a sprite in a sheet); `uvOffset` scrolls it. Where uv leaves 0..1 the
// triangles are cut at every texture edge and each piece maps into the rectangle, since SDL's
// renderer does not repeat textures.
void DrawMesh(DrawList& list, const Mesh& mesh, const Texture* texture, const Affine2& toScreen,
              Color tint, Rect uvRect = {0, 0, 1, 1}, Vector2 uvOffset = {0, 0});

SDL_Color ToBytes(Color c);

// Sets the list's blend mode for the material while alive, and back to alpha blending after.
class BlendScope {
public:
    BlendScope(DrawList& list, BlendMode mode);
    ~BlendScope();
    BlendScope(const BlendScope&) = delete;
    BlendScope& operator=(const BlendScope&) = delete;

private:
    DrawList& list;
    bool changed;
};

} // namespace engine
