#pragma once

#include "engine/core/Vector2.h"
#include "engine/physics/RaycastHit2D.h"

namespace game {

// Where a beam cast from `origin` along `direction` for `length` ends: the hit point, or, with
// nothing in reach, the ray's far end (never the origin, which would draw no beam at all).
inline engine::Vector2 BeamEnd(const engine::RaycastHit2D& hit, engine::Vector2 origin,
                               engine::Vector2 direction, float length) {
    if (hit) return hit.point;
    float size = direction.Length();
    return size > 0 ? origin + direction * (length / size) : origin;
}

} // namespace game
