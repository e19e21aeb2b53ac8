/*
 * Keeps one shared function pointer that answers particle collision queries, initially a physics
 * raycast; SetQuery swaps it and GetQuery returns it for the caller to invoke.
 */
#include "engine/render/detail/ParticleCollision.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

// Solid colliders of the current physics world (never a world made just for a particle).
bool PhysicsQuery(Vector2 from, Vector2 to, uint32_t layerMask, ParticleHit& hit) {
    if (!PhysicsWorld::Existing()) return false;
    Vector2 move = to - from;
    float length = move.Length();
    // A move of zero length has no direction to normalise below.
    if (length <= 0) return false;
    RaycastHit2D ray = Physics2D::Raycast(from, move / length, length, layerMask, false);
    if (!ray || !ray.collider->gameObject) return false;
    hit = {ray.collider->gameObject, ray.point, ray.normal, ray.fraction};
    return true;
}

ParticleCollision::Query installed = &PhysicsQuery;

} // namespace

void ParticleCollision::SetQuery(Query query) {
    // Null is replaced here, so the pointer from GetQuery can be called without a check.
    installed = query ? query : &PhysicsQuery;
}

ParticleCollision::Query ParticleCollision::GetQuery() {
    return installed;
}

} // namespace engine
