#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {
class AudioSource;
class LineRenderer;
class Rigidbody2D;
class Transform;
} // namespace engine

namespace game {

// A spinning saw blade that travels a loop of waypoints for ever: it waits `timer` (1 s) at
// start, then goes from waypoint to waypoint at 0.1 x `speed` units a physics step, stopping
// 0.2 s at each. The waypoints are the transforms in `wps`, or else `points` (a polyline in the
// map, in the object's own space). It kills through the "Saw" tag on its collider, which the
// hero, guards and scorpions read themselves. The track line joins the first two waypoints.
class Saw : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> wps;
    std::vector<engine::Vector2> points;
    engine::Ref<engine::Transform> blade;
    std::vector<engine::Vector2> waypoints;
    engine::Ref<engine::Rigidbody2D> rb2d;
    float speed = 1;
    engine::Ref<engine::LineRenderer> trailLine;
    int index = 0;
    float timer = 1;
    engine::Vector3 axis{0, 0, 1};
    engine::Vector2 velocity;
    // The blade's whirr, started with the saw when sound effects are on.
    engine::Ref<engine::AudioSource> audioSource;

    static constexpr float kSpinDegrees = 3;
    static constexpr float kNear = 0.1f;
    static constexpr float kStepScale = 0.1f;
    static constexpr float kWaypointPause = 0.2f;

    static void Describe(engine::ComponentTypeBuilder<Saw>& b);

    void Start() override;
    void FixedUpdate() override;

    engine::Vector2 GetPos() const;
};

} // namespace game
