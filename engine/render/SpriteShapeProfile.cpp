/*
 * Holds the shared look of sprite shapes and moves it between JSON, the Resources cache and
 * component values. The setters raise a version number, which SpriteShapeRenderer compares to
 * decide when to rebuild its meshes, so a change made without raising it would not show on shapes
 * already built. Load and Create register the loaders before they use Resources.
 */
#include "engine/render/SpriteShapeProfile.h"

#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/RenderAssets.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SpriteShapeProfile::SetFill(std::shared_ptr<const Sprite> sprite) {
    fill = std::move(sprite);
    ++version;
}

void SpriteShapeProfile::SetFillColor(Color c) {
    fillColor = c;
    ++version;
}

// A negative, infinite or NaN width becomes 0, which the shape renderer takes as no edge band;
// -0.2 is stored as 0.
void SpriteShapeProfile::SetEdge(Color color, float width) {
    edgeColor = color;
    edgeWidth = std::isfinite(width) ? std::max(0.0f, width) : 0.0f;
    ++version;
}

std::shared_ptr<SpriteShapeProfile> SpriteShapeProfile::Create(const std::string& profileName) {
    auto p = std::make_shared<SpriteShapeProfile>();
    p->name = profileName;
    // A profile with an empty name is left out of Resources, so it lives only through the returned
    // pointer.
    if (!profileName.empty()) {
        RenderAssets::RegisterLoaders();
        Resources::Add<SpriteShapeProfile>(profileName, p);
    }
    return p;
}

std::shared_ptr<SpriteShapeProfile> SpriteShapeProfile::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    RenderAssets::RegisterLoaders();
    // Shared and changed at run time: every shape naming the path holds this one instance.
    return std::const_pointer_cast<SpriteShapeProfile>(Resources::Load<SpriteShapeProfile>(path));
}

std::shared_ptr<SpriteShapeProfile>
SpriteShapeProfile::Parse(const std::string& text, const std::string& path, const std::string&) {
    json::Document doc;
    if (!doc.Parse(text, "Sprite shape profile \"" + path + "\"")) return nullptr;
    json::Reader r = doc.Root();
    auto p = std::make_shared<SpriteShapeProfile>();
    p->name = path;
    std::string fill = r.String("fill", "");
    if (!fill.empty()) p->fill = Sprite::Load(fill); // a missing one is logged; fill stays plain
    p->fillColor = r.ColorValue("fillColor", Color::White());
    // Without an "edge" object the band keeps its clear colour and zero width. An empty object
    // does give a band: black, 0.1 wide.
    if (json::Reader edge = r.Child("edge"); edge.IsObject())
        p->SetEdge(edge.ColorValue("color", Color::Black()), edge.Number("width", 0.1f));
    return p;
}

// A profile is stored as its Resources path, not its contents; null becomes an empty value.
Value ValueTraits<std::shared_ptr<SpriteShapeProfile>>::ToValue(
    const std::shared_ptr<SpriteShapeProfile>& p) {
    if (!p) return Value();
    return Resources::PathOf<SpriteShapeProfile>(std::shared_ptr<const SpriteShapeProfile>(p));
}

// An empty value or empty path clears the profile. A value of another type returns false and
// leaves `out` untouched.
bool ValueTraits<std::shared_ptr<SpriteShapeProfile>>::FromValue(
    const Value& v, std::shared_ptr<SpriteShapeProfile>& out) {
    if (v.IsNone()) return out = nullptr, true;
    auto* path = v.As<std::string>();
    if (!path) return false;
    out = path->empty() ? nullptr : SpriteShapeProfile::Load(*path);
    return true;
}

} // namespace engine
