#pragma once

#include "engine/core/Color.h"
#include "engine/core/Value.h"
#include "engine/core/ValueTraits.h"

#include <memory>
#include <string>

namespace engine {

class Sprite;

// The look of sprite shapes: the sprite their inside is tiled with (at its size in world
// units), a tint, and an edge band along the outline. Shared: every shape using a profile
// follows a change of it at once (a level's ground swapping its texture by chapter).
class SpriteShapeProfile {
public:
    std::string name;

    const std::shared_ptr<const Sprite>& Fill() const { return fill; }
    void SetFill(std::shared_ptr<const Sprite> sprite);
    Color FillColor() const { return fillColor; }
    void SetFillColor(Color c);
    Color EdgeColor() const { return edgeColor; }
    float EdgeWidth() const { return edgeWidth; }
    void SetEdge(Color color, float width);
    // Changes with every change above, so shapes know to rebuild.
    unsigned Version() const { return version; }

    // JSON: {"fill": "sprites/ground_tile", "fillColor": "#FFFFFF",
    //        "edge": {"color": "#3A2A1A", "width": 0.1}}; loaded once and shared.
    static std::shared_ptr<SpriteShapeProfile> Load(const std::string& path);
    static std::shared_ptr<SpriteShapeProfile>
    Parse(const std::string& json, const std::string& path, const std::string& folder);
    // A new profile, registered under `name` so content and clones can name it.
    static std::shared_ptr<SpriteShapeProfile> Create(const std::string& name);

private:
    std::shared_ptr<const Sprite> fill;
    Color fillColor = Color::White();
    Color edgeColor = Color::Clear();
    float edgeWidth = 0;
    unsigned version = 1;
};

template <> struct ValueTraits<std::shared_ptr<SpriteShapeProfile>> {
    static Value ToValue(const std::shared_ptr<SpriteShapeProfile>& p);
    static bool FromValue(const Value& v, std::shared_ptr<SpriteShapeProfile>& out);
};

} // namespace engine
