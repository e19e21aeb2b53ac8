#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector3.h"

namespace engine {
class SkeletonGraphic;
}

namespace game {

// The guard drawn on a screen: he pauses, walks `rightTarget` to the right, walks back and
// starts over. Decoration only.
class PoliceAnim : public engine::Component {
public:
    engine::Ref<engine::SkeletonGraphic> policeAnim;
    float rightTarget = 200;
    // Units per frame, times 0.1: the figure steps by frames, not by time.
    float speed = 10;

    static constexpr float kPause = 3;
    static constexpr float kNear = 0.1f;

    static void Describe(engine::ComponentTypeBuilder<PoliceAnim>& b);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Vector3 Target() const { return target; }

private:
    engine::Sequence PoliceMove();
    engine::Sequence MoveToTarget();
    void Play(const char* name, bool loop);

    engine::Vector3 target;
    engine::Vector3 facing{1, 1, 1};
    float leftTarget = 0;
};

} // namespace game
