#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/mechanisms/TriggerableObject.h"

#include <vector>

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
class Transform;
} // namespace engine

namespace game {

// A platform that a card reader (or any switch of its colour) sends from its rest position to
// its switched-on one, and back when the last switch lets go. The waypoints are the children of
// `wpHolder`, or else `points` (a polyline in the map, in the object's own space): the first is
// the rest position, the second the switched-on one.
class MoveablePlatform : public TriggerableObject {
public:
    engine::Ref<engine::Rigidbody2D> platformRB;
    engine::Ref<engine::Transform> wpHolder;
    std::vector<engine::Vector2> points;
    std::vector<engine::Vector3> wps;
    int index = 0;
    float speed = 1;
    // Slides by physics velocity along a horizontal path (heroes standing on it are carried by
    // its "Movealong" area); otherwise it is placed step by step.
    bool isSideWay = false;
    engine::AudioClipPtr moveSFX;
    engine::AudioClipPtr arriveSFX;
    // Switched off when the platform first moves (a stop that holds it at rest).
    engine::Ref<engine::BoxCollider2D> col2D;

    static constexpr float kSideWaySpeed = 130;
    static constexpr float kArriveDistance = 0.1f;

    static void Describe(engine::ComponentTypeBuilder<MoveablePlatform>& b);

    void Start() override;
    bool IsFan() override { return false; }
    bool IsActive(bool = false) override { return true; }
    void SwitchOn() override;
    void SwitchOff() override;

    bool IsMoving() const { return moving.IsRunning(); }
    // False when there are fewer than two waypoints: the platform then stays where it is.
    bool CanMove() const { return wps.size() >= 2; }

private:
    void MoveTo(int waypoint);
    engine::Sequence DoMove(int waypoint);
    engine::SequenceHandle moving;
    bool started = false;
};

} // namespace game
