/*
 * Moves a platform between two waypoints when its inherited switch state changes. Start resolves
 * the waypoints and checks the speed, then SwitchOn and SwitchOff request waypoint 1 or 0 through
 * MoveTo. MoveTo replaces any running move with a new DoMove sequence, which advances the body
 * once per physics step and finally snaps it to the target.
 */
#include "game/mechanisms/MoveablePlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fx/SoundManager.h"

namespace game {

using engine::Vector2;

void MoveablePlatform::Describe(engine::ComponentTypeBuilder<MoveablePlatform>& b) {
    b.Inherit<TriggerableObject>();
    ENGINE_FIELDS(b, platformRB, wpHolder, points, speed, isSideWay, moveSFX, arriveSFX, col2D);
    ENGINE_STATE(b, wps, index);
}

void MoveablePlatform::Start() {
    started = true;
    wps.clear();
    if (engine::Transform* holder = wpHolder.Get()) {
        for (int i = 0; i < holder->ChildCount(); ++i)
            wps.push_back(holder->GetChild(i)->Position());
    } else {
        for (const Vector2& p : points)
            wps.push_back(transform->TransformPoint({p.x, p.y, 0}));
    }
    if (isSideWay) {
        // Sideways platforms ignore the speed set in content.
        speed = kSideWaySpeed;
        if (auto* body = platformRB.Get()) {
            body->SetFreezePositionY(true);
            body->SetFixedRotation(true);
        }
    }
    // Written as a negation so that NaN is refused too. At speed 0 a placed move would never get
    // closer and its loop would not end; clearing the waypoints makes CanMove false.
    if (!(speed > 0)) {
        engine::Log::Error("MoveablePlatform ", gameObject->name, ": speed ", speed,
                           " is not above 0; it stays where it is");
        wps.clear();
    }
    if (!CanMove())
        engine::Log::Error("MoveablePlatform ", gameObject->name, ": ", wps.size(),
                           " waypoint(s), needs two; it stays where it is");
    // A switch that fired before the first frame (a card used at once) still counts.
    if (IsTriggered() != IsInverted()) MoveTo(1);
}

void MoveablePlatform::SwitchOn() {
    // Before Start the waypoints are not resolved yet; Start itself catches up on a switch that
    // came early.
    if (started) MoveTo(1);
}

void MoveablePlatform::SwitchOff() {
    if (started) MoveTo(0);
}

void MoveablePlatform::MoveTo(int waypoint) {
    // The old move must end first, or two sequences would steer the same body. The new one sets
    // off from wherever the platform has got to.
    StopSequence(moving);
    if (!CanMove() || !platformRB || !gameObject->ActiveInHierarchy()) return;
    moving = StartSequence(DoMove(waypoint));
}

engine::Sequence MoveablePlatform::DoMove(int waypoint) {
    if (waypoint == 1) {
        if (auto* stop = col2D.Get()) stop->SetEnabled(false);
        if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(moveSFX, 1, 0);
    }
    co_await engine::NextFrame();
    auto* body = platformRB.Get();
    if (!body) co_return;
    const Vector2 target = wps[size_t(waypoint)].XY();
    const float step = engine::Time::FixedDeltaTime();
    Vector2 toTarget = target - body->Position();
    // Speed 130 with a 0.02 s step gives a velocity of 2.6. The direction is fixed here and not
    // aimed again during the slide.
    const Vector2 v = toTarget.Normalized() * speed * step;
    float distance = toTarget.Length();
    bool arrivalPlayed = false;
    // A placed move lands during the next step: measure from where it was sent.
    Vector2 placed = body->Position();
    while (distance > kArriveDistance) {
        co_await engine::NextPhysicsStep();
        // The body may have gone during the wait, so it is looked up again after each one.
        body = platformRB.Get();
        if (!body) co_return;
        if (isSideWay) {
            body->SetVelocity(v);
        } else {
            placed = engine::Mathf::MoveTowards(placed, target, step * speed);
            body->MovePosition(placed);
        }
        // The distance is the one from the previous pass, so a move starting less than 1 unit away
        // sounds on its first pass.
        if (!arrivalPlayed && distance < 1) {
            arrivalPlayed = true;
            if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(arriveSFX, 1, 0);
        }
        distance = (target - (isSideWay ? body->Position() : placed)).Length();
    }
    co_await engine::NextPhysicsStep();
    body = platformRB.Get();
    if (!body) co_return;
    // The loop stops up to kArriveDistance short, so the body is halted and then put exactly on
    // the waypoint.
    body->SetVelocity({0, 0});
    body->SetPosition(target);
}

} // namespace game
