#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector2.h"
#include "game/player/HeroContact.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Rigidbody2D;
class SkeletonAnimation;
class Transform;
} // namespace engine

namespace game {

// A bat. It sleeps at its roost; a hero coming within `radius` wakes it, it flutters about
// between its first two waypoints, then patrols the loop of waypoints until no hero is near,
// and flies home to sleep. The waypoints are the transforms in `wps`, or else `points` (a
// polyline in the map, in the object's own space); the roost is `startPos`, or else where the
// bat starts. Its deadly area is a child trigger tagged "Saw": the hero dies on
// it, and the bat bites.
class Bat : public engine::Component, public HeroContact {
public:
    // The roost, and the centre of the wake-up circle.
    engine::Ref<engine::Transform> startPos;
    uint32_t playerMask = 0;
    float wanderSpeed = 1;
    // The vertical spread of the flutter points.
    float heightOffset = 0;
    float radius = 3;
    std::vector<engine::Ref<engine::Transform>> wps;
    std::vector<engine::Vector2> points;
    engine::Ref<engine::Rigidbody2D> rb2d;
    float speed = 1;
    engine::Ref<engine::SkeletonAnimation> anim;
    // Added to the y of every waypoint.
    float animOffset = 0;
    // The wing-beat loop.
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::Vector2> waypoints;
    int index = 0;
    float timer = 1;
    bool isMove = false;
    bool isWander = false;
    bool isIdle = true;

    static constexpr const char* kIdle = "idle2";
    static constexpr const char* kAttack = "attack";
    static constexpr const char* kFly = "idle";
    static constexpr float kCheckEvery = 0.5f;
    static constexpr float kNear = 0.1f;
    static constexpr float kStepScale = 0.1f;
    static constexpr float kWaypointPause = 0.2f;

    static void Describe(engine::ComponentTypeBuilder<Bat>& b);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    bool ReactsTo(std::string_view tag) const override { return tag == "Saw"; }
    void OnHeroEnter(PlayerController&, engine::Collider2D&) override { AttackAnim(); }

    // Bites once, then flies on.
    void AttackAnim();
    // The wake-up check: wakes a sleeping or homing bat when a hero is in the circle, sends an
    // awake one home when none is.
    void CheckPlayer();
    engine::Vector2 GetPos() const;

private:
    engine::Sequence DoAttack();
    engine::Sequence DoWander();
    engine::Sequence MoveToWards(engine::Vector2 target, float stepSpeed, std::string animState);
    engine::Vector2 Roost() const;
    void MoveBody(engine::Vector2 to);
    void SetWings(bool on);

    // The waypoints without `animOffset`: the flutter spreads about the first two.
    std::vector<engine::Vector2> marks;
    engine::Vector2 home;
    float checkTimer = kCheckEvery;
    bool warnedNoWaypoints = false;
};

} // namespace game
