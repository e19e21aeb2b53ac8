/*
 * Places a flame at a position local to its parent, shows it and plays its particles; with no
 * particle system set it never counts as busy.
 */
#include "game/fx/FirePS.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void FirePS::Describe(engine::ComponentTypeBuilder<FirePS>& b) {
    b.Inherit<EffectAbstract>();
    ENGINE_FIELDS(b, ps);
}

void FirePS::Active(engine::Vector3 pos) {
    transform->SetLocalPosition(pos);
    gameObject->SetActive(true);
    if (auto* p = ps.Get()) p->Play();
}

bool FirePS::IsUsing() const {
    const engine::ParticleSystem* p = ps.Get();
    return p && p->IsPlaying();
}

} // namespace game
