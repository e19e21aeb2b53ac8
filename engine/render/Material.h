#pragma once

#include "engine/core/Color.h"
#include "engine/core/Value.h"
#include "engine/core/ValueTraits.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

enum class BlendMode { Alpha, Additive, Multiply };

// How renderers draw: a tint, a blend mode, whether 2D lights tint it, and an offset of the
// texture in texture repeats (scrolling water, conveyor belts). Shared: every renderer that
// names the same material sees a change at once.
class Material {
public:
    std::string name;
    Color color = Color::White();
    BlendMode blend = BlendMode::Alpha;
    bool lit = true;
    // Replaces the renderer's own texture when set.
    std::shared_ptr<Texture> mainTexture;

    Vector2 TextureOffset() const { return textureOffset; }
    void SetTextureOffset(Vector2 offset);

    // A material file (JSON: "color", "blend" alpha/additive/multiply, "lit", "texture",
    // "offset"); loaded once through Resources and shared. Null with a log line when missing
    // or malformed.
    static std::shared_ptr<Material> Load(const std::string& path);
    static std::shared_ptr<Material> Parse(const std::string& json, const std::string& path,
                                           const std::string& folder);
    // A new material, registered under `name` so content and clones can name it.
    static std::shared_ptr<Material> Create(const std::string& name);
    // The material of renderers that name none.
    static const std::shared_ptr<Material>& Default();

private:
    Vector2 textureOffset;
};

// Content names a material by path.
template <> struct ValueTraits<std::shared_ptr<Material>> {
    static Value ToValue(const std::shared_ptr<Material>& m);
    static bool FromValue(const Value& v, std::shared_ptr<Material>& out);
};

} // namespace engine
