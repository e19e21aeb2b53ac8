/*
 * Holds the min and max corners of a rectangle and works out centre, size, containment and overlap
 * from them, without putting swapped corners in order.
 */
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// An axis-aligned rectangle in world units.
struct Bounds2D {
    Vector2 min;
    Vector2 max;

    Vector2 Center() const { return (min + max) * 0.5f; }
    Vector2 Size() const { return max - min; }
    Vector2 Extents() const { return (max - min) * 0.5f; }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // Edges count: spans 0..1 and 1..2 meet at 1 and intersect.
    bool Intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

} // namespace engine
