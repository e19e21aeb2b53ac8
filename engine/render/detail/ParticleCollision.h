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

// How particle systems ask the world for colliders: by default a ray query against the
// current physics world (first solid collider on the segment, on the layers of
// `layerMask`; triggers are passed through). Tests may install their own; null restores the
// default.
class ParticleCollision {
public:
    using Query = bool (*)(Vector2 from, Vector2 to, uint32_t layerMask, ParticleHit& hit);
    static void SetQuery(Query query);
    static Query GetQuery();
};

} // namespace engine
