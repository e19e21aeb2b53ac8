/*
 * Records where a level's respawn points stand and finds the one closest to a given position.
 * Awake fills points and names side by side, so one index serves both lists; enabling and
 * disabling claim and release the shared instance.
 */
#include "game/level/SafePointManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void SafePointManager::Awake() {
    points.clear();
    names.clear();
    for (engine::Transform* child : transform->Children()) {
        // A snapshot of the world position: a child moved after Awake still counts at its old
        // place.
        points.push_back(child->Position().XY());
        names.push_back(child->gameObject->name);
    }
    if (points.empty())
        engine::Log::Error("SafePointManager ", gameObject->name,
                           ": no respawn points; heroes revive where they were");
}

void SafePointManager::OnEnable() {
    ClaimInstance(this);
}

void SafePointManager::OnDisable() {
    ReleaseInstance(this);
}

engine::Vector2 SafePointManager::FindNearest(engine::Vector2 pos) const {
    if (points.empty()) return pos;
    size_t best = 0;
    // Squared lengths give the same order without a root: from (0, 0), point (3, 4) scores 25 and
    // (1, 1) scores 2, so the second wins.
    float bestDistance = (points[0] - pos).SqrLength();
    engine::Log::Error("FIND NEAR: ", names[0]);
    for (size_t i = 1; i < points.size(); ++i) {
        float d = (points[i] - pos).SqrLength();
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            engine::Log::Error("FIND NEAR: ", names[i]);
        }
    }
    return points[best];
}

} // namespace game
