/*
 * Starts a main particle system and a list of others, at a point, under a parent or shaped by a
 * sprite. The Active overloads do their own placing, show the object and end in PlayAll, except
 * the colour and direction ones, which defer to the base class. Only the plain position overload
 * plays the sound.
 */
#include "game/fx/SmokeEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/SoundManager.h"

namespace game {

void SmokeEffect::Describe(engine::ComponentTypeBuilder<SmokeEffect>& b) {
    b.Inherit<EffectAbstract>();
    ENGINE_FIELDS(b, ps, otherPS, audioSource);
}

void SmokeEffect::PlayAll() {
    PlayParticles(ps.Get(), otherPS);
}

void SmokeEffect::Active(engine::Vector3 pos) {
    transform->SetPosition(pos);
    gameObject->SetActive(true);
    PlayAll();
    if (auto* source = audioSource.Get())
        if (SoundManager::IsSFXEnabled()) source->Play();
}

void SmokeEffect::Active(engine::GameObject* parent) {
    if (parent) transform->SetParent(parent->transform, false);
    gameObject->SetActive(true);
    PlayAll();
}

void SmokeEffect::Active(engine::SpriteRenderer* sr) {
    gameObject->SetActive(true);
    // The emission shape is set before PlayAll so that the first particles already come from this
    // sprite.
    if (auto* p = ps.Get()) p->SetShapeSprite(sr);
    for (auto& other : otherPS)
        if (auto* p = other.Get()) p->SetShapeSprite(sr);
    PlayAll();
}

void SmokeEffect::Active(engine::Vector3 pos, engine::Color color) {
    EffectAbstract::Active(pos, color);
}

void SmokeEffect::Active(engine::Vector3 pos, engine::Vector3 direction) {
    EffectAbstract::Active(pos, direction);
}

// Only the main system counts: the effect reads as free while others in otherPS still play, and
// also when ps is missing.
bool SmokeEffect::IsUsing() const {
    const engine::ParticleSystem* p = ps.Get();
    return p && p->IsPlaying();
}

} // namespace game
