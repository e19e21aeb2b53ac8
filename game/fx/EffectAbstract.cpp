/*
 * Gives effect kinds their shared defaults: two Active overloads that only log, a Deactive that
 * hides the object, and helpers that start, stop and poll one main particle system together with a
 * list of others.
 */
#include "game/fx/EffectAbstract.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void EffectAbstract::Describe(engine::ComponentTypeBuilder<EffectAbstract>& b) {
    ENGINE_METHODS(b, Deactive);
}

void EffectAbstract::Active(engine::Vector3, engine::Color) {
    Unsupported("Active(position, colour)");
}

void EffectAbstract::Active(engine::Vector3, engine::Vector3) {
    Unsupported("Active(position, direction)");
}

// Clears the flag as well as hiding the object: a kind that answers IsUsing from it would
// otherwise stay busy in its pool.
void EffectAbstract::Deactive() {
    gameObject->SetActive(false);
    isUsing = false;
}

void EffectAbstract::Unsupported(const char* overload) const {
    engine::Log::Error("Effect ", gameObject->name, " (", TypeName(), ") cannot play ", overload);
}

void EffectAbstract::PlayParticles(engine::ParticleSystem* main, const ParticleList& others) {
    if (main) main->Play();
    for (auto& other : others)
        if (auto* p = other.Get()) p->Play();
}

void EffectAbstract::StopParticles(engine::ParticleSystem* main, const ParticleList& others) {
    if (main) main->Stop();
    for (auto& other : others)
        if (auto* p = other.Get()) p->Stop();
}

// One system still playing keeps the answer true; a null main with an empty list gives false.
bool EffectAbstract::AnyPlaying(const engine::ParticleSystem* main, const ParticleList& others) {
    if (main && main->IsPlaying()) return true;
    for (auto& other : others)
        if (const auto* p = other.Get(); p && p->IsPlaying()) return true;
    return false;
}

} // namespace game
