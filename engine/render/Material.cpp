/*
 * Creates, loads and parses shared materials and converts references to them to and from content
 * values. Load goes through Resources, and the value conversions carry a path rather than the
 * material's fields, so a reference read back leads to the shared instance. Create and Load
 * register the loaders before they use Resources.
 */
#include "engine/render/Material.h"

#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/RenderAssets.h"

#include <cmath>

namespace engine {

void Material::SetTextureOffset(Vector2 offset) {
    // Only the fraction matters; keeping it small keeps precision over long runs.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    // floor, not truncation, so negatives wrap upward too: -0.25 becomes 0.75, and 3.25 becomes
    // 0.25.
    textureOffset = {offset.x - std::floor(offset.x), offset.y - std::floor(offset.y)};
}

std::shared_ptr<Material> Material::Create(const std::string& materialName) {
    auto m = std::make_shared<Material>();
    m->name = materialName;
    // An unnamed material is left out of Resources and lives only as long as its holders.
    if (!materialName.empty()) {
        RenderAssets::RegisterLoaders();
        Resources::Add<Material>(materialName, m);
    }
    return m;
}

const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> standard = [] {
        auto m = std::make_shared<Material>();
        m->name = "Default";
        return m;
    }();
    return standard;
}

std::shared_ptr<Material> Material::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    RenderAssets::RegisterLoaders();
    // Materials are shared and changed at run time (a scrolling offset): the cache holds
    // the one instance every renderer naming the path uses.
    return std::const_pointer_cast<Material>(Resources::Load<Material>(path));
}

// A syntax error gives null, but an unknown blend or a missing texture is only logged and the
// material is kept, with alpha blending or no texture.
std::shared_ptr<Material> Material::Parse(const std::string& text, const std::string& path,
                                          const std::string& folder) {
    json::Document doc;
    if (!doc.Parse(text, "Material \"" + path + "\"")) return nullptr;
    json::Reader r = doc.Root();
    auto m = std::make_shared<Material>();
    m->name = path;
    m->color = r.ColorValue("color", Color::White());
    m->lit = r.Bool("lit", true);
    std::string blend = r.String("blend", "alpha");
    if (blend == "additive" || blend == "add")
        m->blend = BlendMode::Additive;
    else if (blend == "multiply")
        m->blend = BlendMode::Multiply;
    else if (blend != "alpha")
        Log::Error("Material \"", path, "\": unknown blend \"", blend, "\"");
    // Through the setter, so the file's offset is wrapped as well.
    m->SetTextureOffset(r.Vec2("offset", {0, 0}));
    std::string texture = r.String("texture", "");
    if (!texture.empty()) {
        std::string image = RenderAssets::ResolveBeside(folder, texture);
        if (image.empty())
            Log::Error("Material \"", path, "\": no texture \"", texture, "\"");
        else
            m->mainTexture = Texture::FromFile(image);
    }
    return m;
}

Value ValueTraits<std::shared_ptr<Material>>::ToValue(const std::shared_ptr<Material>& m) {
    if (!m) return Value();
    return Resources::PathOf<Material>(std::shared_ptr<const Material>(m));
}

bool ValueTraits<std::shared_ptr<Material>>::FromValue(const Value& v,
                                                       std::shared_ptr<Material>& out) {
    if (v.IsNone()) return out = nullptr, true;
    auto* path = v.As<std::string>();
    // A value that is neither none nor a string fails and leaves `out` as it was.
    if (!path) return false;
    // An empty path and "Default" both mean no material of its own, which is stored as null.
    out = path->empty() || *path == "Default" ? nullptr : Material::Load(*path);
    return true;
}

} // namespace engine
