/*
 * Runs a small state machine around isMove. Start turns the configured ends into world positions;
 * a hero entering the trigger is parented to main and sets the trolley moving, FixedUpdate steps
 * it towards target, and arrival frees the rider and starts DoReturn, which waits and then sets
 * the trolley moving again. Since every arrival on an active object schedules that wait, an
 * unridden trolley keeps shuttling after its first ride.
 */
#include "game/mechanisms/Zipline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/fx/SoundManager.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

void Zipline::Describe(engine::ComponentTypeBuilder<Zipline>& b) {
    ENGINE_FIELDS(b, wps, points, main, speed, trailLine, y_offset, railFX, timeIdle, playerMask);
    ENGINE_STATE(b, index, playerController, isMove, target, mainOffset);
}

void Zipline::Start() {
    ends.clear();
    if (!wps.empty()) {
        for (auto& wp : wps)
            if (engine::Transform* t = wp.Get()) ends.push_back(t->Position().XY());
    } else {
        // Stored once as world positions, so the ends stay put even when main is this object's own
        // transform and travels along the cable.
        for (const Vector2& p : points)
            ends.push_back(transform->TransformPoint({p.x, p.y, 0}).XY());
    }
    if (!main) main = transform;
    if (!(speed > 0)) {
        // It would never arrive, and its rider would hang there with no controls.
        engine::Log::Error("Zipline ", gameObject->name, ": speed ", speed,
                           " is not above 0; nobody can ride it");
        // With no ends CanMove is false, and OnTriggerEnter2D checks that first, so the zipline
        // stays inert.
        ends.clear();
    }
    if (!CanMove()) {
        engine::Log::Error("Zipline ", gameObject->name, ": ", ends.size(),
                           " end(s), needs two; nobody can ride it");
        return;
    }
    if (auto* line = trailLine.Get()) {
        line->SetPositionCount(2);
        line->SetPosition(0, {ends[0].x, ends[0].y, 0});
        line->SetPosition(1, {ends[1].x, ends[1].y, 0});
    }
    // Keeps the trolley's height relative to the cable: with main at y 2.5 and the first end at y
    // 3 the offset is -0.5, so an end at y 1 gives a target y of 0.5.
    mainOffset = main->Position().y - ends[0].y;
    index = 0;
}

void Zipline::SwitchTarget() {
    index = (index + 1) % int(ends.size());
    target = {ends[size_t(index)].x, ends[size_t(index)].y + mainOffset};
}

void Zipline::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!CanMove() || isMove || playerController) return;
    if (!(engine::Layers::Mask(other.gameObject->layer) & playerMask)) return;
    auto* hero = other.gameObject->GetComponentInParent<PlayerController>();
    if (!hero || hero->isDead || !hero->isActive || hero == released.Get()) return;
    // Boarding needs the controls shown: nobody rides any carrier now.
    auto* keys = OnScreenKeyHandler::Instance.Get();
    if (keys && !keys->gameObject->ActiveSelf()) return;

    StopSequence(returning);
    isMove = true;
    // Must run before the facing is set below, which compares target.x with the trolley's x.
    SwitchTarget();
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(railFX, 1, 0);
    playerController = hero;
    hero->EnterRipline(this);
    // It hangs still from the trolley: nothing of its run or jump carries on.
    hero->velocity = {};
    if (auto* body = hero->rb2d.Get()) body->SetVelocity({0, 0});
    engine::Transform* rider = hero->transform;
    rider->SetParent(main.Get(), false);
    rider->SetLocalPosition({0, y_offset, 0});
    rider->SetLocalScale({target.x > main->Position().x ? 1.0f : -1.0f, 1, 1});
    if (keys) keys->PlayerOnZipLine();
}

void Zipline::FixedUpdate() {
    if (!isMove || !main) return;
    Vector3 at = main->Position();
    if (Vector2::Distance(at.XY(), target) > kArriveDistance) {
        // At speed 2 this covers 0.2 units a step, so 10 units of cable take about 50 steps.
        Vector2 next = engine::Mathf::MoveTowards(at.XY(), target, speed * kStepDistance);
        main->SetPosition({next.x, next.y, at.z});
        return;
    }
    isMove = false;
    if (PlayerController* hero = playerController.Get()) {
        playerController.Reset();
        released = hero;
        hero->ExitRipline();
        if (auto* keys = OnScreenKeyHandler::Instance.Get()) keys->PlayerOffZipLine();
    }
    StopSequence(returning);
    if (gameObject->ActiveInHierarchy()) returning = StartSequence(DoReturn());
}

void Zipline::OnTriggerExit2D(engine::Collider2D& other) {
    if (released && other.gameObject->GetComponentInParent<PlayerController>() == released.Get())
        released.Reset();
}

engine::Sequence Zipline::DoReturn() {
    co_await engine::WaitSeconds(timeIdle);
    if (playerController || isMove) co_return;
    isMove = true;
    SwitchTarget();
}

// isMove stays set, so nobody can board until FixedUpdate has finished the trip.
void Zipline::Leave() {
    // The hero has already let go (ExitRipline follows); the trolley travels on empty.
    playerController.Reset();
}

} // namespace game
