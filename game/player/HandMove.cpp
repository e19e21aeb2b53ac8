/*
 * Plays the pointing gesture as a small state machine in Update, with three countdowns and two
 * flags. A cycle runs through the hidden pause, the click at the start, the glide and the click at
 * the end, then resets itself. `isFirst` and `isFirst2` make each animation start once per cycle
 * instead of every frame.
 */
#include "game/player/HandMove.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace game {

void HandMove::Describe(engine::ComponentTypeBuilder<HandMove>& builder) {
    ENGINE_FIELDS(builder, a, b, anim, delay, delay2, delay3, speed);
    ENGINE_STATE(builder, isFirst, isFirst2);
}

void HandMove::Awake() {
    t = transform;
    if (engine::Transform* start = a.Get()) transform->SetLocalPosition(start->LocalPosition());
    if (!anim) {
        if (auto* ui = GetComponentInChildren<engine::SkeletonGraphic>(true))
            anim = ui;
        else if (auto* world = GetComponentInChildren<engine::SkeletonAnimation>(true))
            anim = world;
    }
    if (!a || !b) engine::Log::Warning("HandMove ", gameObject->name, ": no start or end point");
    if (!Skeleton()) engine::Log::Warning("HandMove ", gameObject->name, ": no skeleton below");
}

// Null when `anim` is unset or isn't a skeleton player; Play then does nothing and the hand still
// moves.
engine::SkeletonPlayer* HandMove::Skeleton() const {
    return dynamic_cast<engine::SkeletonPlayer*>(anim.Get());
}

void HandMove::Play(const char* animation, bool loop) {
    if (engine::SkeletonPlayer* skeleton = Skeleton()) skeleton->SetAnimation(animation, loop);
}

void HandMove::Update() {
    engine::Transform* hand = t.Get();
    engine::Transform* start = a.Get();
    engine::Transform* end = b.Get();
    if (!hand || !start || !end) return;
    float dt = engine::Time::DeltaTime();
    if (delay2 > 0) {
        delay2 -= dt;
        return;
    }
    engine::Vector3 at = hand->LocalPosition();
    engine::Vector3 target = end->LocalPosition();
    if ((at - target).Length() > kArrived) {
        if (!isFirst) {
            isFirst = true;
            hand->SetLocalScale(engine::Vector3::One());
            Play("click3", false);
            delay = 0.5f;
        }
        if (delay > 0) {
            delay -= dt;
            return;
        }
        // The step is per frame, not scaled by time: at 0.09, a distance of 0.9 takes about ten
        // frames.
        hand->SetLocalPosition(engine::Mathf::MoveTowards(at, target, speed));
        return;
    }
    if (!isFirst2) {
        isFirst2 = true;
        Play("click_loop", true);
    }
    delay3 -= dt;
    if (delay3 > 0) return;
    hand->SetLocalPosition(start->LocalPosition());
    // Hidden by zero scale rather than by switching the object off, so Update keeps running and
    // can count down to the next cycle.
    hand->SetLocalScale(engine::Vector3::Zero());
    isFirst = false;
    isFirst2 = false;
    delay2 = 0.5f;
    delay3 = 0.8f;
}

} // namespace game
