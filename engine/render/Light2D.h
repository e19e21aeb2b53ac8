#pragma once

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace engine {

enum class Light2DType { Global, Point, Cone };

// 2D lights. A global light tints every lit renderer on the sorting layers it targets by
// colour x intensity (several add up; a layer no global light targets draws untinted). Point
// and cone lights add a glow of colour x intensity, bright at the centre and fading to
// nothing at `outerRadius`, drawn at their own sorting layer and order (high by default, so
// above what they light); a cone spreads `outerAngle` degrees about the object's up.
class Light2D : public Renderer {
public:
    Light2DType lightType = Light2DType::Point;
    Color color = Color::White();
    float intensity = 1;
    float outerRadius = 1;
    float innerRadius = 0;
    float outerAngle = 60; // cone: full angle in degrees
    // Sorting layers a global light reaches; empty = all.
    std::vector<std::string> targetSortingLayers;

    Light2D();
    static void Describe(ComponentTypeBuilder<Light2D>& b);

    bool Lit() const override { return false; }
    void ContributeLight(std::vector<Color>& layerLight,
                         std::vector<uint8_t>& layerLit) const override;
    bool Prepare(Rect& worldBounds) override;
    void Draw(const DrawContext& context) override;

private:
    Mesh glow;
};

template <> struct EnumNames<Light2DType> {
    static constexpr const char* const items[] = {"Global", "Point", "Cone"};
    static constexpr const char* const* names = items;
    static constexpr int count = 3;
};

} // namespace engine
