#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// The curve fly-in icons travel. Every flight is worked out in level units, seen through the
// main camera, whichever space its ends live in (a level object, a HUD slot, a panel's
// counter): the curve's offsets are level distances.
struct FlyPath {
    // Where `t` shows, in level units.
    static engine::Vector3 ToLevel(const engine::Transform& t);
    // Puts `icon` where the level point `level` shows, in whatever space its parent is.
    static void PlaceAt(engine::Transform& icon, engine::Vector3 level);
    // A bend for the curve: x between the ends, y between the start and a little below the end,
    // so icons swing in from underneath their target.
    static engine::Vector3 ControlPoint(engine::Vector3 start, engine::Vector3 target);
    // The quadratic curve through `control` at `t` (0 start, 1 target).
    static engine::Vector3 At(engine::Vector3 start, engine::Vector3 control,
                              engine::Vector3 target, float t);
};

} // namespace game
