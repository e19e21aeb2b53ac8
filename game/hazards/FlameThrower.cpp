/*
 * Alternates rest and burn from Update, with waitTimer serving as both clock and state: it counts
 * up to breakTime, becomes -1 for the burn, and returns to 0 in Close. The other clock, timer,
 * counts the burn up to duration; Ignite runs on the first burning frame and Close on the frame
 * that reaches the end.
 */
#include "game/hazards/FlameThrower.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/SoundManager.h"

namespace game {

void FlameThrower::Describe(engine::ComponentTypeBuilder<FlameThrower>& b) {
    ENGINE_FIELDS(b, anim, flamePS, breakTime, duration, startSFX, loopSFX, endSFX, audioSource1,
                  audioSource2, audioSource3, bc);
    ENGINE_STATE(b, timer, waitTimer, isFlaming);
}

void FlameThrower::Update() {
    float dt = engine::Time::DeltaTime();
    if (!IsBurning()) {
        if (waitTimer < breakTime) waitTimer += dt;
        // This frame only sets the marker; the burn begins on the next Update.
        if (waitTimer >= breakTime) waitTimer = -1;
        return;
    }
    if (timer < duration) {
        timer += dt;
        // The flag makes Ignite run once per burn, not once per frame.
        if (!isFlaming) Ignite();
    }
    // Tested after the increment, so the burn closes in the frame that reaches duration. With a
    // duration of 0 the block above is skipped and Close runs without Ignite.
    if (timer >= duration) Close();
}

void FlameThrower::Ignite() {
    isFlaming = true;
    engine::ParticleSystem* flame = flamePS.Get();
    // Close switched the messages off, so each burn has to switch them on again before the
    // particles start.
    if (flame) flame->sendCollisionMessages = true;
    Play(audioSource1.Get());
    Play(audioSource2.Get(), kLoopDelay);
    if (auto* skeleton = anim.Get()) {
        skeleton->SetAnimation("fire", false);
        skeleton->AddAnimation("fire2", true);
    }
    if (flame) flame->Play();
}

void FlameThrower::Close() {
    timer = 0;
    isFlaming = false;
    if (engine::ParticleSystem* flame = flamePS.Get()) {
        // Flames still in the air when it closes no longer burn.
        flame->sendCollisionMessages = false;
        flame->Stop();
    }
    if (auto* loop = audioSource2.Get()) loop->Stop();
    if (auto* skeleton = anim.Get()) {
        skeleton->SetAnimation("fire_close", false);
        skeleton->AddAnimation("idle", true);
    }
    // Replacing the -1 is what ends the burning state and starts the next rest from zero.
    waitTimer = 0;
    Play(audioSource3.Get());
}

void FlameThrower::Play(engine::AudioSource* source, float delay) {
    // The sound-effects switch silences the flames too.
    if (!source || !SoundManager::IsSFXEnabled()) return;
    if (delay > 0)
        source->PlayDelayed(delay);
    else
        source->Play();
}

} // namespace game
