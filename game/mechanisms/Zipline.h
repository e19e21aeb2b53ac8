#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector2.h"
#include "game/player/LeaveObj.h"

#include <cstdint>
#include <vector>

namespace engine {
class LineRenderer;
class Transform;
} // namespace engine

namespace game {

class PlayerController;

// A trolley on a cable between two ends. A hero walking into the trolley while nobody rides a
// carrier hangs from it and is carried to the other end, where it lets go; after `timeIdle`
// seconds the empty trolley goes back unless someone boarded first. The ends are the
// transforms in `wps`, or else `points` (a polyline in the map, in the object's own space).
class Zipline : public engine::Component, public LeaveObj {
public:
    std::vector<engine::Ref<engine::Transform>> wps;
    std::vector<engine::Vector2> points;
    engine::Ref<engine::Transform> main;
    float speed = 1;
    engine::Ref<engine::LineRenderer> trailLine;
    // The rider's feet under the trolley.
    float y_offset = -1.6f;
    engine::AudioClipPtr railFX;
    float timeIdle = 1;
    int index = 0;
    uint32_t playerMask = 0;
    engine::Ref<PlayerController> playerController;
    bool isMove = false;
    engine::Vector2 target;
    float mainOffset = 0;

    static constexpr float kArriveDistance = 0.1f;
    // The trolley travels `speed` x this per physics step, whatever the step's length.
    static constexpr float kStepDistance = 0.1f;

    static void Describe(engine::ComponentTypeBuilder<Zipline>& b);

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    // The rider let go by itself (it died): the trolley is empty again.
    void Leave() override;

    bool CanMove() const { return ends.size() >= 2; }
    engine::Vector2 End(int i) const { return ends[size_t(i)]; }

private:
    void SwitchTarget();
    engine::Sequence DoReturn();
    engine::SequenceHandle returning;
    // The rider just let go, still under the trolley: not taken again until it walks away.
    engine::Ref<PlayerController> released;
    std::vector<engine::Vector2> ends;
};

} // namespace game
