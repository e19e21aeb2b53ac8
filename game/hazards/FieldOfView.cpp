/*
 * Runs a repeating cone query: SetUp stores the gun and starts a loop that waits, checks that the
 * gun is still there and active, and then rebuilds visibleTargets. A pass narrows the colliders in
 * a circle first by angle and then by a ray, so the ray is cast only for candidates inside the
 * cone. The list holds raw pointers from the latest pass and is not cleared when the loop ends.
 */
#include "game/hazards/FieldOfView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/hazards/CamWarning.h"

#include <algorithm>
#include <cmath>

namespace game {

void FieldOfView::Describe(engine::ComponentTypeBuilder<FieldOfView>& b) {
    ENGINE_FIELDS(b, viewRadius, viewAngle, targetMask, playerMask, meshResolution, gunPoint);
}

void FieldOfView::SetUp(CamWarning* gun, bool change) {
    gunControl = gun;
    isChange = change;
    StartFindTargets();
}

void FieldOfView::StartFindTargets() {
    // Without this stop, a repeated SetUp would leave two loops refilling the same list.
    StopSequence(finding);
    finding = StartSequence(FindTargetsWithDelay(kDelay));
}

engine::Sequence FieldOfView::FindTargetsWithDelay(float delay) {
    for (;;) {
        co_await engine::WaitSeconds(delay);
        CamWarning* gun = gunControl.Get();
        // Ends the loop for good rather than pausing it; StartFindTargets has to be called again
        // once the gun is active.
        if (!gun || !gun->IsActive(false)) co_return;
        FindVisibleTargets();
    }
}

engine::Transform* FieldOfView::Eye() const {
    engine::Transform* eye = gunPoint.Get();
    return eye ? eye : transform;
}

engine::Vector3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    // A local angle of 30 with the eye at z 90 becomes 120 degrees, a vector of about (-0.5,
    // 0.87).
    if (!angleIsGlobal) angleInDegrees += Eye()->EulerAngles().z;
    float a = angleInDegrees * engine::Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a), 0};
}

void FieldOfView::FindVisibleTargets() {
    visibleTargets.clear();
    engine::Transform* eye = Eye();
    engine::Vector2 from = eye->Position().XY();
    engine::Vector2 right = eye->Right().XY().Normalized();
    // Compared as cosines: inside the cone when the angle to the right axis is under half the
    // opening.
    float halfCos = std::cos(viewAngle * 0.5f * engine::Mathf::Deg2Rad);
    engine::Physics2D::OverlapCircleAll(from, viewRadius, inRadius, targetMask);
    for (engine::Collider2D* candidate : inRadius) {
        engine::Transform* at = candidate->transform;
        engine::Vector2 to = at->Position().XY() - from;
        float distance = to.Length();
        // A target exactly at the eye has no direction, and dividing by its distance would be a
        // division by zero.
        if (distance <= 0) continue;
        engine::Vector2 dir = to / distance;
        // With viewAngle 60, halfCos is about 0.87: a target 20 degrees off the axis gives 0.94
        // and stays, one at 40 degrees gives 0.77 and is skipped.
        if (engine::Vector2::Dot(right, dir) <= halfCos) continue;
        if (!engine::Physics2D::Raycast(from, dir, distance, playerMask)) continue;
        // Several colliders on one object share a transform, which is listed once.
        if (std::find(visibleTargets.begin(), visibleTargets.end(), at) == visibleTargets.end())
            visibleTargets.push_back(at);
    }
}

} // namespace game
