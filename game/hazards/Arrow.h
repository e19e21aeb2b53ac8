#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector3.h"

namespace engine {
class Rigidbody2D;
class TrailRenderer;
} // namespace engine

namespace game {

// One arrow of an `ArrowTrap`. It waits kinematic at the point where it was placed, flies
// along its own up axis when shot, and on its first hit kills a hero it struck, plays the
// impact effect, and goes back into the trap: it reappears half a unit behind its ready point
// and slides out to it. It is in flight exactly while its body is not kinematic.
class Arrow : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> rb2d;
    engine::Vector3 defaultPos;
    engine::Vector3 readyPos;
    engine::Ref<engine::TrailRenderer> trail;

    static constexpr float kLoadDepth = 0.5f;
    static constexpr float kSlideStep = 0.1f;
    static constexpr float kSnapDistance = 0.02f;

    static void Describe(engine::ComponentTypeBuilder<Arrow>& b);

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    bool IsActive() const;
    void Shoot(float power);
    // Back to the loaded position, still, then sliding out to the ready one.
    void SetDefault();

private:
    engine::Sequence DoReady();
    void Place(engine::Vector3 at);
    // As placed: the direction it flies in again after every reset.
    engine::Quaternion restRotation;
};

} // namespace game
