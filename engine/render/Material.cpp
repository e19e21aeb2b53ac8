#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/JsonRead.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <map>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Material>>& Cache() {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    return cache;
}
} // namespace

void ClearMaterialCache() {
    Cache().clear();
}

void Material::SetTextureOffset(Vector2 offset) {
    // Only the fraction matters; keeping it small keeps precision over long runs.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    textureOffset = {offset.x - std::floor(offset.x), offset.y - std::floor(offset.y)};
}

std::shared_ptr<Material> Material::Create(const std::string& materialName) {
    auto m = std::make_shared<Material>();
    m->name = materialName;
    if (!materialName.empty()) Cache()[materialName] = m;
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
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = RenderAssets::Resolve(path, ".json");
    std::string text;
    if (file.empty()) {
        Log::Error("Material: no material \"", path, "\" under ", RenderAssets::ContentRoot());
        return nullptr;
    }
    if (!RenderAssets::ReadText(file, text, "Material")) return nullptr;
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
    m->SetTextureOffset(r.Vec2("offset", {0, 0}));
    std::string texture = r.String("texture", "");
    if (!texture.empty()) {
        std::string folder = RenderAssets::FolderOf(file);
        std::string image = RenderAssets::Resolve(folder + "/" + texture);
        if (image.empty()) image = RenderAssets::Resolve(texture);
        if (image.empty())
            Log::Error("Material \"", path, "\": no texture \"", texture, "\"");
        else
            m->mainTexture = Texture::FromFile(image);
    }
    cache[path] = m;
    return m;
}

bool ValueTraits<std::shared_ptr<Material>>::FromValue(const Value& v,
                                                       std::shared_ptr<Material>& out) {
    if (v.IsNone()) return out = nullptr, true;
    auto* path = v.As<std::string>();
    if (!path) return false;
    out = path->empty() || *path == "Default" ? nullptr : Material::Load(*path);
    return true;
}

} // namespace engine
