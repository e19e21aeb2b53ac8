/*
 * Drives a bat with a half-second check for a hero and two ways of moving. CheckPlayer switches
 * between waking and going home, and both begin by stopping the running sequences. Waking starts
 * DoWander, which flies a few random legs with MoveToWards and then sets `isMove`, handing the bat
 * over to the patrol in FixedUpdate. `isMove` stays false while a sequence is steering, so that
 * the two do not pull the bat in different directions.
 */
#include "game/hazards/Bat.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/WaypointPath.h"

namespace game {

void Bat::Describe(engine::ComponentTypeBuilder<Bat>& b) {
    ENGINE_FIELDS(b, startPos, playerMask, wanderSpeed, heightOffset, radius, wps, points, rb2d,
                  speed, anim, animOffset, audioSource);
    ENGINE_STATE(b, index, timer, isMove, isWander, isIdle);
    ENGINE_METHODS(b, AttackAnim);
}

engine::Vector2 Bat::GetPos() const {
    engine::Rigidbody2D* body = rb2d.Get();
    return body ? body->Position() : transform->Position().XY();
}

engine::Vector2 Bat::Roost() const {
    engine::Transform* roost = startPos.Get();
    return roost ? roost->Position().XY() : home;
}

void Bat::MoveBody(engine::Vector2 to) {
    if (engine::Rigidbody2D* body = rb2d.Get()) body->SetPosition(to);
    // The z is kept, since the flight is worked out in two dimensions only.
    transform->SetPosition(engine::Vector3(to.x, to.y, transform->Position().z));
}

void Bat::SetWings(bool on) {
    if (engine::AudioSource* wings = audioSource.Get()) wings->SetEnabled(on);
}

void Bat::Start() {
    if (!rb2d) rb2d = GetComponent<engine::Rigidbody2D>();
    // A roost or waypoint that content keeps under the bat stays put while the bat flies.
    auto keepPut = [this](engine::Transform* t) {
        if (t && t != transform && t->IsChildOf(transform)) t->SetParent(transform->Parent(), true);
    };
    keepPut(startPos.Get());
    for (auto& wp : wps)
        keepPut(wp.Get());
    home = GetPos();
    CollectWaypoints(wps, points, *transform, marks);
    waypoints.clear();
    // The patrol points get the offset while `marks` stay as collected: a mark at y 2 with an
    // offset of 0.5 is patrolled at 2.5.
    for (engine::Vector2 m : marks)
        waypoints.push_back(m + engine::Vector2{0, animOffset});
    if (waypoints.empty())
        engine::Log::Warning("Bat ", gameObject->name, ": no waypoints, it only flutters home");
    if (!startPos) engine::Log::Warning("Bat ", gameObject->name, ": no roost, it sleeps here");
    if (auto* a = anim.Get()) a->SetAnimation(kIdle, true);
    SetWings(false);
    checkTimer = kCheckEvery;
}

void Bat::Update() {
    // The check repeats every half second for as long as the bat exists, whatever its
    // sequences do.
    checkTimer -= engine::Time::DeltaTime();
    if (checkTimer > 0) return;
    // Added and not assigned, so that a late frame does not stretch the rhythm: a timer at -0.02
    // restarts at 0.48.
    checkTimer += kCheckEvery;
    CheckPlayer();
}

void Bat::CheckPlayer() {
    // The circle is centred on the roost and not on the bat, so how far the bat has flown does not
    // matter.
    bool heroNear = engine::Physics2D::OverlapCircle(Roost(), radius, playerMask) != nullptr;
    // `isWander` stays set through the patrol as well, so a hero who remains near does not restart
    // the flutter at each check.
    if (heroNear && !isWander) {
        isIdle = false;
        isMove = false;
        isWander = true;
        if (auto* a = anim.Get()) a->SetAnimation(kFly, true);
        if (SoundManager::IsSFXEnabled()) SetWings(true);
        // Ends a flight home that may still be under way, which would otherwise steer against the
        // flutter.
        StopAllSequences();
        StartSequence(DoWander());
    } else if (!heroNear && !isIdle) {
        isIdle = true;
        StopAllSequences();
        StartSequence(MoveToWards(Roost(), speed, kIdle));
        isMove = false;
        isWander = false;
    }
}

engine::Sequence Bat::MoveToWards(engine::Vector2 target, float stepSpeed, std::string animState) {
    // The step is per frame: a speed of 1 moves the bat 0.1 units each time, until it is within
    // 0.1 of the target.
    while (engine::Vector2::Distance(GetPos(), target) > kNear) {
        MoveBody(engine::Mathf::MoveTowards(GetPos(), target, stepSpeed * kStepScale));
        co_await engine::NextFrame{};
    }
    // An empty name marks a leg of the flutter, after which the bat keeps flying; a real one is
    // the arrival home, where the wing sound stops too.
    if (!animState.empty()) {
        SetWings(false);
        if (auto* a = anim.Get()) a->SetAnimation(animState, true);
    }
}

engine::Sequence Bat::DoWander() {
    int n = engine::Random::Range(3, 5);
    if (marks.size() >= 2) {
        engine::Vector2 a = marks[0];
        engine::Vector2 b = marks[1];
        // Flies one leg fewer than `n`, so 4 gives three legs.
        while (n > 1) {
            // The point lies between the first two marks in x and around one unit above the first
            // in y: with that mark at y 2 and a height offset of 0.5, y falls between 2.5 and 3.5.
            engine::Vector2 point{engine::Random::Range(a.x, b.x),
                                  a.y + engine::Random::Range(-heightOffset, heightOffset) + 1};
            co_await engine::WaitFor(StartSequence(MoveToWards(point, wanderSpeed, "")));
            --n;
        }
    }
    if (!waypoints.empty())
        co_await engine::WaitFor(StartSequence(MoveToWards(waypoints[0], wanderSpeed, "")));
    isMove = true;
}

void Bat::FixedUpdate() {
    if (!isMove) return;
    if (timer > 0) {
        timer -= engine::Time::FixedDeltaTime();
        return;
    }
    if (waypoints.empty()) {
        // Nothing to patrol: hover where the flutter ended.
        if (!warnedNoWaypoints)
            engine::Log::Warning("Bat ", gameObject->name, ": no waypoints to patrol");
        warnedNoWaypoints = true;
        return;
    }
    // An index outside the list, as a changed number of waypoints could leave, starts the loop
    // again at 0.
    index = index >= 0 && index < int(waypoints.size()) ? index : 0;
    engine::Vector2 target = waypoints[size_t(index)];
    if (engine::Vector2::Distance(GetPos(), target) > kNear) {
        MoveBody(engine::Mathf::MoveTowards(GetPos(), target, speed * kStepScale));
    } else {
        // The loop closes on itself: with three waypoints, 2 is followed by 0.
        index = (index + 1) % int(waypoints.size());
        timer = kWaypointPause;
    }
}

void Bat::AttackAnim() {
    if (!gameObject->ActiveInHierarchy()) return;
    // The bite changes only the animation; the patrol goes on moving the bat meanwhile.
    StartSequence(DoAttack());
}

engine::Sequence Bat::DoAttack() {
    if (auto* a = anim.Get()) a->SetAnimation(kAttack, false);
    co_await engine::WaitSeconds(0.5f);
    if (auto* a = anim.Get()) a->SetAnimation(kFly, true);
}

} // namespace game
