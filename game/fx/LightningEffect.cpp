/*
 * Shows a bolt between two points with particles at both ends, then switches it off from Update.
 * The two-point Active places and starts everything and resets the clocks; Update counts timer
 * down and uses t to space the repeated strikes. isUsing stays true until the frame after timer
 * runs out.
 */
#include "game/fx/LightningEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/JaggedLineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void LightningEffect::Describe(engine::ComponentTypeBuilder<LightningEffect>& b) {
    b.Inherit<EffectAbstract>();
    ENGINE_FIELDS(b, lightning, startPs, endPS, timer, delay);
    ENGINE_STATE(b, t, isUsing);
}

void LightningEffect::Active(engine::Vector3) {
    // A bolt needs two ends.
}

void LightningEffect::Active(engine::Vector3 pos, engine::Vector3 direction) {
    gameObject->SetActive(true);
    if (auto* bolt = lightning.Get()) {
        bolt->SetEnds(pos, direction);
        bolt->SetEnabled(true);
        bolt->Strike();
    }
    if (auto* p = startPs.Get()) {
        p->transform->SetPosition(pos);
        p->Play();
    }
    if (auto* p = endPS.Get()) {
        p->transform->SetPosition(direction);
        p->Play();
    }
    timer = 1;
    t = 0;
    isUsing = true;
}

void LightningEffect::Update() {
    if (!isUsing) return;
    float dt = engine::Time::DeltaTime();
    if (timer > 0) {
        timer -= dt;
        // The test comes before the addition: at 1/60 s frames and a delay of 0.03, t goes 0,
        // 0.017, 0.033, and the third frame strikes and starts again from 0.
        if (t > delay) {
            t = 0;
            if (auto* bolt = lightning.Get()) bolt->Strike();
        } else {
            t += dt;
        }
        return;
    }
    if (auto* p = startPs.Get()) p->Stop();
    if (auto* p = endPS.Get()) p->Stop();
    // The bolt does not linger once the strike is over.
    if (auto* bolt = lightning.Get()) bolt->SetEnabled(false);
    isUsing = false;
}

} // namespace game
