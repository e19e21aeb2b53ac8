#include "game/fx/SmokeEffect2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void SmokeEffect2::Describe(engine::ComponentTypeBuilder<SmokeEffect2>& b) {
    b.Inherit<EffectAbstract>();
    ENGINE_FIELDS(b, ps, debris);
    ENGINE_STATE(b, isUsing);
}

void SmokeEffect2::PlayAt(engine::Vector3 pos) {
    gameObject->SetActive(true);
    transform->SetPosition(pos);
    PlayParticles(ps.Get(), debris);
    isUsing = true;
}

void SmokeEffect2::Active(engine::Vector3 pos) {
    PlayAt(pos);
}

void SmokeEffect2::Active(engine::Vector3, engine::Color) {
    // Smoke keeps its own colours.
}

void SmokeEffect2::Update() {
    // The particles have run out: free again. Like every spent effect it stays shown (nothing
    // left to draw) until the pool re-places it, so steady play never toggles objects.
    if (isUsing && !AnyPlaying(ps.Get(), debris)) isUsing = false;
}

} // namespace game
