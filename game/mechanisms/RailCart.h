#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace engine {
class LineRenderer;
class Rigidbody2D;
class Transform;
} // namespace engine

namespace game {

// A cart shuttling for ever between the ends of its rail: it waits 1 s at the start and 0.2 s
// at every end. The ends are the transforms in `wps`, or else `points` (a polyline in the map,
// in the rail object's own space). The body keeps the velocity last written between frames.
class RailCart : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> wps;
    std::vector<engine::Vector2> points;
    std::vector<engine::Vector2> waypoints;
    engine::Ref<engine::Rigidbody2D> rb2d;
    float speed = 1;
    engine::Ref<engine::LineRenderer> trailLine;
    // The rail is horizontal; otherwise vertical.
    bool isSideWay = true;
    int index = 0;
    float timer = 1;
    engine::Vector2 velocity;

    static constexpr float kArriveDistance = 0.1f;
    static constexpr float kEndPause = 0.2f;

    static void Describe(engine::ComponentTypeBuilder<RailCart>& b);

    void Start() override;
    void Update() override;

    bool CanMove() const { return waypoints.size() >= 2; }

private:
    void AimAtWaypoint();
    bool started = false;
};

} // namespace game
