#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
class SkeletonPlayer;
class Transform;
} // namespace engine

namespace game {

// A pointing hand that shows a gesture over and over: it appears at `a`, clicks, glides to
// `b`, clicks there, then hides and starts again. `a`, `b` and the hand share a parent, so
// their local positions compare.
class HandMove : public engine::Component {
public:
    engine::Ref<engine::Transform> a;
    engine::Ref<engine::Transform> b;
    engine::Ref<engine::Transform> t;
    // The hand's skeleton (a UI or a world one) below it; found when content names none.
    engine::Ref<engine::Component> anim;
    // Seconds of the click at `a` before gliding (set at each cycle's start).
    float delay = 0.2f;
    // The hidden pause before a cycle.
    float delay2 = 0.5f;
    // The click at `b` before starting over.
    float delay3 = 0.5f;
    // Local units the hand glides each frame.
    float speed = 0.09f;
    bool isFirst = false;
    bool isFirst2 = false;

    // Closer than this to `b` is there.
    static constexpr float kArrived = 0.02f;

    static void Describe(engine::ComponentTypeBuilder<HandMove>& builder);

    void Awake() override;
    void Update() override;

private:
    engine::SkeletonPlayer* Skeleton() const;
    void Play(const char* animation, bool loop);
};

} // namespace game
