/*
 * Converts the ends of a flight from canvas or level space into level units, works out the curve
 * there, and converts each point back into the space of the icon's parent.
 */
#include "game/fx/FlyPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISpace.h"

#include <algorithm>

namespace game {

namespace {

const engine::Canvas* CanvasOf(const engine::Transform& t) {
    return t.gameObject->GetComponentInParent<engine::Canvas>();
}

float Between(float a, float b) {
    return engine::Random::Range(std::min(a, b), std::max(a, b));
}

} // namespace

engine::Vector3 FlyPath::ToLevel(const engine::Transform& t) {
    engine::Vector3 p = t.Position();
    const engine::Canvas* canvas = CanvasOf(t);
    if (!canvas) return {p.x, p.y, 0};
    return engine::UISpace::ScreenToWorld(nullptr,
                                          engine::UISpace::CanvasWorldToScreen(*canvas, p));
}

void FlyPath::PlaceAt(engine::Transform& icon, engine::Vector3 level) {
    engine::Transform* parent = icon.Parent();
    const engine::Canvas* canvas = parent ? CanvasOf(*parent) : nullptr;
    engine::Vector3 at =
        canvas ? engine::UISpace::WorldToCanvasWorld(nullptr, level, *canvas) : level;
    // Only x and y follow the curve; the icon keeps its own depth.
    at.z = icon.Position().z;
    icon.SetPosition(at);
}

engine::Vector3 FlyPath::ControlPoint(engine::Vector3 start, engine::Vector3 target) {
    // For a start at y 0 and a target at y 5 the bend lies between 0 and 4.
    return {Between(start.x, target.x), Between(start.y, target.y - 1), 0};
}

engine::Vector3 FlyPath::At(engine::Vector3 start, engine::Vector3 control, engine::Vector3 target,
                            float t) {
    float u = 1 - t;
    // The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25.
    return start * (u * u) + control * (2 * u * t) + target * (t * t);
}

} // namespace game
