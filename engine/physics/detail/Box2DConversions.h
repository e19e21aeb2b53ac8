#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"

#include <box2d/box2d.h>

#include <cmath>

// Conversions between the engine's math types and Box2D's, kept out of the public headers.
namespace engine::physics {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
inline bool IsFinite(float v) {
    return std::isfinite(v);
}
inline bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The body angle of a 3D rotation: the turn of its x axis about z, in radians.
float ZAngle(const Quaternion& rotation);
// `current` turned about the world z axis so that its body angle becomes `radians`. Rotations
// about x and y (a flipped lever, say) are kept.
Quaternion WithZAngle(const Quaternion& current, float radians);

} // namespace engine::physics
