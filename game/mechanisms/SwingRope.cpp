/*
 * Carries a hero through one swing. A trigger entry that passes the checks leads to Grab, which
 * parents the hero to the swinging body, pushes it and starts DoSwing; that sequence watches the
 * body's local x and the time, then calls OffSwingRope. Releasing clears the rider and goes on to
 * Leave, which slows the body with extra drag until it is nearly still. The two sequence handles
 * also serve as the swinging and damping states.
 */
#include "game/mechanisms/SwingRope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

#include <cmath>

namespace game {

void SwingRope::Describe(engine::ComponentTypeBuilder<SwingRope>& b) {
    ENGINE_FIELDS(b, playerMask, rb, velocityOffset, transfromOffset, target, maxSwingTime,
                  ignoreLeft, ignoreRight, isTest);
    ENGINE_METHODS(b, Leave, OffSwingRope);
    ENGINE_STATE(b, pc, maxDistance);
}

void SwingRope::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!(engine::Layers::Mask(other.gameObject->layer) & playerMask)) return;
    auto* hero = other.gameObject->GetComponentInParent<PlayerController>();
    if (!hero || !rb) return;
    // One rider at a time: a second hero brushing past is not taken.
    if (PlayerController* held = pc.Get(); held && held != hero && IsSwinging()) return;
    pc = hero;
    if (hero->isDead || hero->isGrounded) return;
    float facing = hero->transform->LocalScale().x;
    if (ignoreLeft && facing > 0) return;
    if (ignoreRight && facing < 0) return;
    Grab(*hero);
}

void SwingRope::Grab(PlayerController& hero) {
    auto* body = rb.Get();
    float facing = hero.transform->LocalScale().x;
    // Mirrored to the facing: a target at x 3 gives 3 for scale x 1 and -3 for scale x -1. Without
    // a target it is 0.
    maxDistance = (target ? target->LocalPosition().x : 0) * facing;
    hero.EnterSwingRope(this);
    hero.velocity = {};
    if (auto* own = hero.rb2d.Get()) own->SetVelocity({0, 0});
    // The world position is not kept; the next line places the hero at a fixed spot on the body.
    hero.transform->SetParent(body->transform, false);
    hero.transform->SetLocalPosition({0, transfromOffset, 0});
    // A damping sequence stopped below never reaches its own reset of the drag, so it is cleared
    // here, before the push.
    body->SetLinearDrag(0);
    body->AddForce({facing * velocityOffset, 0});
    if (auto* keys = OnScreenKeyHandler::Instance.Get()) keys->PlayerOnZipLine();
    StopSequence(damping);
    StopSequence(swinging);
    swinging = StartSequence(DoSwing());
}

float SwingRope::SwingX() const {
    auto* body = rb.Get();
    return body ? body->transform->LocalPosition().x : 0;
}

engine::Sequence SwingRope::DoSwing() {
    float timer = 0;
    // The sign of the limit tells which way is outward: with 3 the swing lasts while x is below 3,
    // with -3 while x is above -3. A body already past the limit ends it without waiting a frame.
    if (maxDistance > 0) {
        while (SwingX() < maxDistance && timer < maxSwingTime) {
            co_await engine::NextFrame();
            timer += engine::Time::DeltaTime();
        }
    } else {
        while (maxDistance < SwingX() && timer < maxSwingTime) {
            co_await engine::NextFrame();
            timer += engine::Time::DeltaTime();
        }
    }
    // This stops `swinging`, the very sequence making the call, so it has to stay the last step.
    OffSwingRope();
}

void SwingRope::OffSwingRope() {
    StopSequence(swinging);
    if (auto* keys = OnScreenKeyHandler::Instance.Get()) keys->PlayerOffZipLine();
    if (PlayerController* hero = pc.Get()) {
        hero->ExitRipline();
        hero->swingRope.Reset();
        // It hung from a turning body: it lands upright.
        hero->transform->SetLocalRotation(engine::Quaternion::Identity());
    }
    pc.Reset();
    Leave();
}

void SwingRope::Leave() {
    // An inactive rope starts no damping; the rider has already been released by then.
    if (!gameObject->ActiveInHierarchy()) return;
    StopSequence(damping);
    damping = StartSequence(DoDamping());
}

engine::Sequence SwingRope::DoDamping() {
    if (auto* body = rb.Get()) body->SetLinearDrag(kDampingDrag);
    for (;;) {
        co_await engine::WaitSeconds(0.2f);
        auto* body = rb.Get();
        if (!body) co_return;
        // Sampled every 0.2 s, and only on horizontal speed; the drag goes back to 0 so the next
        // push is not held back.
        if (std::fabs(body->Velocity().x) <= 0.01f) {
            body->SetLinearDrag(0);
            co_return;
        }
    }
}

} // namespace game
