#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace game {

// A mover's path in world space, into `out`: the positions of the transforms in `wps`, or else,
// when none of them is set, `points` (a polyline drawn in the map, in `self`'s space).
inline void CollectWaypoints(const std::vector<engine::Ref<engine::Transform>>& wps,
                             const std::vector<engine::Vector2>& points,
                             const engine::Transform& self, std::vector<engine::Vector2>& out) {
    out.clear();
    for (auto& wp : wps)
        if (engine::Transform* t = wp.Get()) out.push_back(t->Position().XY());
    if (out.empty())
        for (engine::Vector2 p : points)
            out.push_back(self.TransformPoint({p.x, p.y, 0}).XY());
}

} // namespace game
