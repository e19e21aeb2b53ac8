/*
 * Walks a figure back and forth with two nested sequences: PoliceMove sets the shared `target` and
 * waits while MoveToTarget steps towards it. Awake records the home position and scale first,
 * since both walks are derived from them. The loop starts afresh at each enable and is stopped at
 * each disable, so two loops never move the figure at once.
 */
#include "game/hazards/PoliceAnim.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace game {

void PoliceAnim::Describe(engine::ComponentTypeBuilder<PoliceAnim>& b) {
    ENGINE_FIELDS(b, policeAnim, rightTarget, speed);
}

void PoliceAnim::Awake() {
    target = transform->LocalPosition();
    leftTarget = target.x;
    facing = transform->LocalScale();
}

void PoliceAnim::OnEnable() {
    StartSequence(PoliceMove());
}

void PoliceAnim::OnDisable() {
    StopAllSequences();
}

void PoliceAnim::Play(const char* name, bool loop) {
    if (auto* skeleton = policeAnim.Get()) skeleton->SetAnimation(name, loop);
}

engine::Sequence PoliceAnim::MoveToTarget() {
    // At the default speed of 10 this is 1 unit a frame, so the default walk of 200 takes about
    // 200 frames.
    float step = speed * 0.1f;
    for (;;) {
        engine::Vector3 at = transform->LocalPosition();
        engine::Vector3 to = target - at;
        float distance = std::hypot(to.x, to.y);
        if (distance <= kNear) co_return;
        // A figure that cannot move would never arrive: it stays where it is.
        if (step <= 0) co_return;
        // The cap at 1 stops the last step from overshooting: with 0.5 left and a step of 1, the
        // figure lands on the target.
        float k = std::min(1.0f, step / std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z));
        transform->SetLocalPosition(at + to * k);
        co_await engine::NextFrame();
    }
}

engine::Sequence PoliceAnim::PoliceMove() {
    for (;;) {
        target.x = leftTarget;
        // Snapping home drops what the last walk left uncovered, and brings back a figure that was
        // disabled halfway.
        transform->SetLocalPosition(target);
        transform->SetLocalScale({-facing.x, facing.y, facing.z});
        Play("2_idle", false);
        co_await engine::WaitSeconds(kPause);
        Play("2_walk", true);
        target.x += rightTarget;
        co_await engine::WaitFor(StartSequence(MoveToTarget()));
        transform->SetLocalScale(facing);
        target.x = leftTarget;
        co_await engine::WaitFor(StartSequence(MoveToTarget()));
    }
}

} // namespace game
