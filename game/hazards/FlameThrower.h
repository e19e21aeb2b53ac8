#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class ParticleSystem;
class SkeletonAnimation;
} // namespace engine

namespace game {

// A nozzle that rests, then burns, then rests again. The flame's particles burn a hero they
// hit (the hero's "Fire" rule), but only while their collision messages are on: while burning.
class FlameThrower : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> anim;
    engine::Ref<engine::ParticleSystem> flamePS;
    float breakTime = 2;
    float duration = 2;
    // The clips live on the three sources; these are kept for content that names them.
    engine::AudioClipPtr startSFX, loopSFX, endSFX;
    // Start, loop and end of the burn.
    engine::Ref<engine::AudioSource> audioSource1, audioSource2, audioSource3;
    engine::Ref<engine::BoxCollider2D> bc;
    // Seconds burned so far.
    float timer = 0;
    // Seconds rested so far; -1 while burning.
    float waitTimer = 0;

    static constexpr float kLoopDelay = 0.3f;

    static void Describe(engine::ComponentTypeBuilder<FlameThrower>& b);

    void Update() override;

    bool IsBurning() const { return waitTimer == -1; }

private:
    void Ignite();
    void Close();
    void Play(engine::AudioSource* source, float delay = 0);

    bool isFlaming = false;
};

} // namespace game
