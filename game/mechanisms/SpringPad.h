#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider2D;
} // namespace engine

namespace game {

// A pad that throws a hero stepping on it along its own up direction, whatever the hero's
// speed was.
class SpringPad : public engine::Component {
public:
    float force = 200;
    engine::Ref<engine::Animator> anim;
    engine::AudioClipPtr sfx;

    static void Describe(engine::ComponentTypeBuilder<SpringPad>& b);

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace game
