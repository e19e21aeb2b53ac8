/*
 * Runs a cart along one axis through a looped list of waypoints, pausing at each. Start builds the
 * list from transforms or local points, checks the settings and aims at the first target. From
 * then on Update keeps the velocity applied until the waypoint is reached, then stops the body,
 * advances index, starts the pause and aims again. AimAtWaypoint and Update share velocity, whose
 * sign also tells Update which way the cart is heading.
 */
#include "game/mechanisms/RailCart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

#include <cmath>

namespace game {

using engine::Vector2;

void RailCart::Describe(engine::ComponentTypeBuilder<RailCart>& b) {
    ENGINE_FIELDS(b, wps, points, rb2d, speed, trailLine, isSideWay, index, timer);
    ENGINE_STATE(b, waypoints, velocity);
}

void RailCart::Start() {
    started = true;
    waypoints.clear();
    if (!wps.empty()) {
        for (auto& wp : wps)
            if (engine::Transform* t = wp.Get()) waypoints.push_back(t->Position().XY());
    } else {
        for (const Vector2& p : points)
            waypoints.push_back(transform->TransformPoint({p.x, p.y, 0}).XY());
    }
    // Also refuses NaN. A zero speed would make the heading zero, and Update would take every
    // waypoint as reached.
    if (!(speed > 0)) {
        engine::Log::Error("RailCart ", gameObject->name, ": speed ", speed,
                           " is not above 0; it stays where it is");
        waypoints.clear();
    }
    if (!CanMove()) {
        engine::Log::Error("RailCart ", gameObject->name, ": ", waypoints.size(),
                           " waypoint(s), needs two; it stays where it is");
        return;
    }
    // AimAtWaypoint and Update use index unchecked, so it must be valid before either runs.
    if (index < 0 || index >= int(waypoints.size())) {
        engine::Log::Error("RailCart ", gameObject->name, ": index ", index,
                           " is not a waypoint; 0 used");
        index = 0;
    }
    if (!rb2d) engine::Log::Error("RailCart ", gameObject->name, ": no body; it stays where it is");
    AimAtWaypoint();
    if (auto* line = trailLine.Get()) {
        // The line joins the first two waypoints only, even when there are more.
        line->SetPositionCount(2);
        line->SetPosition(0, {waypoints[0].x, waypoints[0].y, 0});
        line->SetPosition(1, {waypoints[1].x, waypoints[1].y, 0});
    }
}

// Only the rail's own axis is aimed: the cart runs along it at `speed` per physics step.
void RailCart::AimAtWaypoint() {
    auto* body = rb2d.Get();
    if (!body) return;
    Vector2 pos = body->Position();
    Vector2 wp = waypoints[size_t(index)];
    float step = speed * engine::Time::FixedDeltaTime();
    if (isSideWay)
        velocity.x = pos.x > wp.x ? -step : step;
    else
        velocity.y = pos.y > wp.y ? -step : step;
}

void RailCart::Update() {
    if (!started || !CanMove()) return;
    auto* body = rb2d.Get();
    if (!body) return;
    // The body was stopped on arrival, so the pause only has to count down.
    if (timer > 0) {
        timer -= engine::Time::DeltaTime();
        return;
    }
    // Measured along the rail, so an end drawn a little off the rail's line is still reached;
    // an end run past in a long frame counts as reached.
    Vector2 pos = body->Position();
    Vector2 wp = waypoints[size_t(index)];
    float ahead = isSideWay ? wp.x - pos.x : wp.y - pos.y;
    float heading = isSideWay ? velocity.x : velocity.y;
    // The product turns negative once the cart has passed the end. Heading right to x = 10, at 9
    // the gap is 1 and it drives on; at 10.5 the gap is -0.5, so it has arrived.
    if (std::fabs(ahead) > kArriveDistance && ahead * heading > 0) {
        body->SetVelocity(velocity);
        return;
    }
    // Wraps to the start: two waypoints alternate, while three run 0, 1, 2 and then straight back
    // to 0.
    index = (index + 1) % int(waypoints.size());
    timer = kEndPause;
    body->SetVelocity({0, 0});
    // Must follow the index change, as it picks the direction from the body's position to the new
    // waypoint.
    AimAtWaypoint();
}

} // namespace game
