/*
 * Turns a light either into a sum of colour per sorting layer or into an additive fan of
 * triangles. ContributeLight serves global lights alone; for the other kinds Prepare rebuilds the
 * fan in local units and reports its bounds, and Draw then places that same fan, so Prepare has to
 * come first.
 */
#include "engine/render/Light2D.h"

#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/MeshDraw.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}

Light2D::Light2D() {
    sortingOrder = 10000;
}

void Light2D::Describe(ComponentTypeBuilder<Light2D>& b) {
    b.Inherit<Renderer>();
    ENGINE_FIELDS(b, lightType, color, intensity, outerRadius, innerRadius, outerAngle,
                  targetSortingLayers);
}

void Light2D::ContributeLight(std::vector<Color>& layerLight,
                              std::vector<uint8_t>& layerLit) const {
    if (lightType != Light2DType::Global) return;
    // A non-finite or negative intensity counts as 0. The targeted layers are still marked lit,
    // although nothing is added to them.
    float k = std::isfinite(intensity) ? std::max(0.0f, intensity) : 0.0f;
    Color add{color.r * k, color.g * k, color.b * k, 1};
    auto apply = [&](size_t layer) {
        if (layer >= layerLight.size()) return;
        layerLight[layer] = {layerLight[layer].r + add.r, layerLight[layer].g + add.g,
                             layerLight[layer].b + add.b, 1};
        layerLit[layer] = 1;
    };
    if (targetSortingLayers.empty()) {
        for (size_t i = 0; i < layerLight.size(); ++i)
            apply(i);
        return;
    }
    for (const std::string& name : targetSortingLayers) {
        int index = SortingLayers::IndexOf(name);
        if (index >= 0) apply(size_t(index));
    }
}

bool Light2D::Prepare(Rect& worldBounds) {
    if (lightType == Light2DType::Global || intensity <= 0 || color.a <= 0) return false;
    float outer = std::max(outerRadius, 1e-3f);
    float inner = std::clamp(innerRadius, 0.0f, outer);
    float k = std::min(intensity, 4.0f);
    Color centre{color.r * k, color.g * k, color.b * k, std::min(1.0f, color.a * k)};
    // Additive blending scales colour by alpha, so alpha 0 at the rim is enough to fade it out.
    Color edge{color.r, color.g, color.b, 0};
    glow.Clear();
    // A fan: full glow out to the inner radius, fading to nothing at the outer one.
    bool cone = lightType == Light2DType::Cone;
    float spread = cone ? std::clamp(outerAngle, 1.0f, 360.0f) * kPi / 180 : 2 * kPi;
    // 48 steps for a full turn, in proportion for less: 100 degrees gives 13, and 30 degrees is
    // raised to 6.
    int segments = std::clamp(int(spread / (2 * kPi) * 48), 6, 48);
    float start = kPi / 2 - spread / 2; // about local up
    int c = glow.AddVertex({0, 0}, centre);
    for (int s = 0; s <= segments; ++s) {
        float a = start + spread * float(s) / float(segments);
        Vector2 dir{std::cos(a), std::sin(a)};
        glow.AddVertex(dir * inner, centre);
        glow.AddVertex(dir * outer, edge);
    }
    for (int s = 0; s < segments; ++s) {
        // Each spoke added an inner then an outer vertex after the centre, so with c = 0 step 0
        // joins 1, 2, 3 and 4.
        int i0 = c + 1 + 2 * s, o0 = i0 + 1, i1 = i0 + 2, o1 = i0 + 3;
        if (inner > 0) {
            glow.AddTriangle(c, i0, i1);
            glow.AddQuad(i0, o0, o1, i1);
        } else {
            glow.AddTriangle(c, o0, o1); // no zero-area halves
        }
    }
    Vector3 p = transform->Position();
    // A square of the outer radius holds the fan at any turn about z.
    worldBounds = {p.x - outer, p.y - outer, 2 * outer, 2 * outer};
    return true;
}

void Light2D::Draw(const DrawContext& context) {
    // The glow ignores rotation about x and y, scale and all: a light is a spot on the
    // world plane, turned only about z.
    Vector3 p = transform->Position();
    float angle = transform->EulerAngles().z * kPi / 180;
    float c = std::cos(angle), s = std::sin(angle);
    Affine2 pose{c, s, -s, c, p.x, p.y};
    context.list.SetBlendMode(SDL_BLENDMODE_ADD);
    // The tint is white, not context.light, so the layer's light does not dim the glow.
    DrawMesh(context.list, glow, nullptr, context.worldToScreen * pose, Color::White());
    context.list.SetBlendMode(SDL_BLENDMODE_BLEND);
}

} // namespace engine
