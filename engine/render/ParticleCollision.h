#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>

namespace engine {

class GameObject;

// What a particle's move from one point to the next ran into.
struct ParticleHit {
    GameObject* object = nullptr;
    Vector2 point;
    Vector2 normal;
    float fraction = 0; // along the move, 0..1
};

// How particle systems ask the world for colliders: the physics side installs a ray query
// (first collider on the segment, on the layers of `layerMask`, triggers excluded). Without
// one, particles pass through everything.
class ParticleCollision {
public:
    using Query = bool (*)(Vector2 from, Vector2 to, uint32_t layerMask, ParticleHit& hit);
    static void SetQuery(Query query);
    static Query GetQuery();
};

} // namespace engine
