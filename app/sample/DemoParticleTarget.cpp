/*
 * Swaps the sprite's colour on a particle hit and lets Update count the flash down and restore it.
 */
#include "app/sample/DemoParticleTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace app {

void DemoParticleTarget::Describe(engine::ComponentTypeBuilder<DemoParticleTarget>& b) {
    ENGINE_FIELDS(b, flashColor, flashSeconds);
}

void DemoParticleTarget::Start() {
    // Saved once here and not at each hit, since a hit during a flash would save the flash colour
    // as the one to restore.
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) restColor = sprite->color;
}

void DemoParticleTarget::Update() {
    if (flashLeft <= 0) return;
    flashLeft -= engine::Time::DeltaTime();
    if (flashLeft <= 0)
        if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = restColor;
}

void DemoParticleTarget::OnParticleCollision(engine::GameObject&) {
    ++hits;
    // A new hit restarts the full time. At 60 frames a second, 0.08 seconds lasts 5 frames.
    flashLeft = flashSeconds;
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = flashColor;
}

} // namespace app
