#pragma once

#include "engine/core/Layers.h"
#include "engine/core/Vector2.h"
#include "engine/physics/RaycastHit2D.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class PhysicsWorld;

// Queries against the current engine's physics world, and its settings. Queries see the world
// as the last step left it, plus colliders made or changed since; a transform moved by code
// reaches the world at the next step (or at SyncTransforms). Trigger colliders count unless
// includeTriggers is false. Where several colliders qualify, the first is the one made first
// (lowest creation order), and lists come in that order. No query allocates in steady play.
class Physics2D {
public:
    // The first collider overlapping the circle, or null.
    static Collider2D* OverlapCircle(Vector2 point, float radius, uint32_t layerMask = Layers::kAll,
                                     bool includeTriggers = true);
    // Every collider overlapping the circle into `out` (cleared first); returns the count.
    static int OverlapCircleAll(Vector2 point, float radius, std::vector<Collider2D*>& out,
                                uint32_t layerMask = Layers::kAll, bool includeTriggers = true);
    // As many as fit into the caller's buffer (the first ones); returns how many were written.
    static int OverlapCircleNonAlloc(Vector2 point, float radius, Collider2D** buffer, int size,
                                     uint32_t layerMask = Layers::kAll,
                                     bool includeTriggers = true);
    // The first collider containing the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = Layers::kAll,
                                    bool includeTriggers = true);
    // The nearest hit along the ray, up to `distance` (infinite by default).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                uint32_t layerMask = Layers::kAll, bool includeTriggers = true);

    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void SyncTransforms();

    static constexpr float kInfinity = 1e30f;
    // Rays longer than this are cut here: the world is never that large.
    static constexpr float kMaxRayLength = 1e5f;

private:
    static int CollectAtPoint(PhysicsWorld& world, Vector2 point, uint32_t layerMask,
                              bool includeTriggers);
    static int Overlap(Vector2 point, float radius, uint32_t layerMask, bool includeTriggers);
};

} // namespace engine
