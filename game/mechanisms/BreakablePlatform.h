#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine

namespace game {

// A ledge that crumbles under a hero: it rocks for a moment, falls away, and grows back a few
// seconds later. Its trigger stays while the ledge (`main`) is gone.
class BreakablePlatform : public engine::Component {
public:
    // How long it rocks before it falls, and how long it stays gone (visible again for the last
    // half second of that).
    static constexpr float kCountdown = 1.1f;
    static constexpr float kRegrow = 3;
    static constexpr float kShowAgain = 0.5f;

    engine::Ref<engine::GameObject> main;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Transform> mainTransform;
    engine::AudioClipPtr breakSFX;
    engine::AudioClipPtr rumbleSFX;
    engine::AudioClipPtr rockFallSFX;
    engine::Vector3 defaultScale = engine::Vector3::One();
    engine::Ref<engine::ParticleSystem> rockPS;
    float a = 0;
    engine::Vector3 axis{0, 0, 1};
    bool isPreparing = false;
    bool isCounting = false;
    float timer = 999;

    static void Describe(engine::ComponentTypeBuilder<BreakablePlatform>& b);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool IsRegrowing() const { return isPreparing; }

private:
    bool shownAgain = false;
};

} // namespace game
