/*
 * Moves a saw around its waypoints in fixed steps, with `index` naming the point it is heading for
 * and `timer` holding it still between legs. Start must gather the waypoints before the track line
 * and the movement can use them. The position is read from and written to the rigid body if there
 * is one, else the transform.
 */
#include "game/hazards/Saw.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/WaypointPath.h"

namespace game {

void Saw::Describe(engine::ComponentTypeBuilder<Saw>& b) {
    ENGINE_FIELDS(b, wps, points, blade, rb2d, speed, trailLine, timer, axis, audioSource);
    ENGINE_STATE(b, waypoints, index, velocity);
}

engine::Vector2 Saw::GetPos() const {
    engine::Rigidbody2D* body = rb2d.Get();
    return body ? body->Position() : transform->Position().XY();
}

void Saw::Start() {
    if (!rb2d) rb2d = GetComponent<engine::Rigidbody2D>();
    CollectWaypoints(wps, points, *transform, waypoints);
    index = 0;
    if (waypoints.size() < 2)
        engine::Log::Error("Saw ", gameObject->name, ": ", waypoints.size(),
                           " waypoint(s), a path needs two; ",
                           waypoints.empty() ? "it spins where it is" : "it stops at the one");
    if (engine::AudioSource* whirr = audioSource.Get(); whirr && SoundManager::IsSFXEnabled())
        whirr->Play();
    if (engine::LineRenderer* line = trailLine.Get()) {
        // The track shows the first leg only, whatever the path's length.
        line->SetPositionCount(waypoints.size() < 2 ? 0 : 2);
        for (int i = 0; i < line->PositionCount(); ++i)
            line->SetPosition(i, {waypoints[size_t(i)].x, waypoints[size_t(i)].y, 0});
    }
}

void Saw::FixedUpdate() {
    // Turned before the timer is tested, so the blade spins on while the saw waits.
    if (engine::Transform* b = blade.Get()) b->Rotate(axis, kSpinDegrees);
    if (timer > 0) {
        timer -= engine::Time::FixedDeltaTime();
        return;
    }
    // Guards both the lookup below and the modulo by the waypoint count.
    if (waypoints.empty()) return;
    engine::Vector2 target = waypoints[size_t(index)];
    engine::Vector2 pos = GetPos();
    if (engine::Vector2::Distance(pos, target) > kNear) {
        // The step is per physics step, not scaled by time: a speed of 1 moves 0.1 units.
        engine::Vector2 to = engine::Mathf::MoveTowards(pos, target, speed * kStepScale);
        if (engine::Rigidbody2D* body = rb2d.Get())
            body->SetPosition(to);
        else
            transform->SetPosition({to.x, to.y, transform->Position().z});
    } else {
        // Three points run 0, 1, 2, 0; a single point gives (0 + 1) % 1 = 0, so the saw stays
        // there.
        index = (index + 1) % int(waypoints.size());
        timer = kWaypointPause;
    }
}

} // namespace game
