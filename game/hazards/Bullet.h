#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

// A security camera's shot: a body that rests hidden and kinematic (as content leaves it) until
// fired, kills a hero it hits, and after any hit goes back to rest, to be fired again at the
// next detection.
class Bullet : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> rb;
    engine::AudioClipPtr shotSFX;

    static void Describe(engine::ComponentTypeBuilder<Bullet>& b);

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Fired from `pos` (world) with an impulse of `dir` times `power`.
    void Shoot(float power, engine::Vector2 pos, engine::Vector2 dir);
    // Hidden, kinematic and still.
    void SetDefault();
    bool IsFlying() const;
};

} // namespace game
