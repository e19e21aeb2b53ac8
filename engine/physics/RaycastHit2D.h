#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;

// The first collider along a ray. A ray that starts inside a collider hits it at its origin,
// with distance 0 and the normal facing back along the ray.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    // distance / the length of the ray.
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
