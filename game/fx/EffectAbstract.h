#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
} // namespace engine

namespace game {

// Base of every pooled one-shot effect. An effect is free again once IsUsing() turns false;
// the pool then re-places it on its next use. An overload a kind does not support logs an
// error and does nothing.
class EffectAbstract : public engine::Component {
public:
    using ParticleList = std::vector<engine::Ref<engine::ParticleSystem>>;

    bool isUsing = false;

    static void Describe(engine::ComponentTypeBuilder<EffectAbstract>& b);

    virtual void Active() {}
    virtual void Active(engine::GameObject* parent) { (void)parent; }
    virtual void Active(engine::SpriteRenderer* sr) { (void)sr; }
    virtual void Active(engine::Vector3 pos, engine::Color color);
    virtual void Active(engine::Vector3 pos) = 0;
    virtual void Active(engine::Vector3 pos, engine::Vector3 direction);
    virtual void Active(engine::Vector3 pos, int amount) { (void)pos, (void)amount; }
    virtual void Active(engine::Vector3 pos, std::string_view amount) { (void)pos, (void)amount; }
    virtual bool IsUsing() const = 0;
    // Hides the effect's object and frees it.
    virtual void Deactive();

protected:
    void Unsupported(const char* overload) const;
    // Plays (or stops) `main` and every effect of `others`; missing ones are skipped.
    static void PlayParticles(engine::ParticleSystem* main, const ParticleList& others);
    static void StopParticles(engine::ParticleSystem* main, const ParticleList& others);
    // Whether `main` or any of `others` still emits or has particles alive.
    static bool AnyPlaying(const engine::ParticleSystem* main, const ParticleList& others);
};

} // namespace game
