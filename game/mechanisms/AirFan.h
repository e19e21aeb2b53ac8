#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/mechanisms/TriggerableObject.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class BoxCollider2D;
class LineRenderer;
class ParticleSystem;
class PointEffector2D;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace game {

// A fan switched by the switches of its colour. While it blows, its wind area ("WindZone")
// pushes every body inside away from the fan; it spins up and down over a moment, the blades,
// the wind streak, the hum and the push easing together.
class AirFan : public TriggerableObject {
public:
    // The wind streak's alpha at full blow (40/255), and where the spin-up counts as done.
    static constexpr float kStreakAlpha = 40.0f / 255.0f;
    static constexpr float kStreakAlphaReached = kStreakAlpha - 0.001f;
    // A resistance at or above this stops the blades.
    static constexpr float kStopped = 10;

    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<const engine::Sprite>> fanSprites;
    engine::Ref<engine::SpriteRenderer> fanSR;
    engine::AudioClipPtr blowSFX;
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::LineRenderer> lr;
    engine::Ref<engine::BoxCollider2D> bc;
    engine::Ref<engine::PointEffector2D> pointEffector2D;
    // Blows from the start, and a switch stops it.
    bool isActive = false;
    float delta = 0.05f;
    float force = 0;
    float timer = 0;
    int index = 0;
    float resistance = 1;

    static void Describe(engine::ComponentTypeBuilder<AirFan>& b);

    void Start() override;
    void Update() override;

    bool IsActive(bool = false) override { return isActive; }
    bool IsFan() override { return true; }
    bool IsInverted() const override { return isActive; }
    void SwitchOn() override;
    void SwitchOff() override;

    bool IsBlowing() const { return resistance < kStopped; }

private:
    engine::Sequence DoSpinUp();
    engine::Sequence DoSpinDown();
    void SetHum(bool on);
    engine::SequenceHandle spin;
};

} // namespace game
