/*
 * Makes the sound bank loader and the concrete sound and effect components known to the engine, in
 * one pass that runs on the first call only.
 */
#include "game/fx/FxComponents.h"

#include "engine/core/ComponentType.h"
#include "game/fx/AudioSourceSmall.h"
#include "game/fx/BulletImpactEffect.h"
#include "game/fx/CoinSparkEffect.h"
#include "game/fx/DamagePopUpText.h"
#include "game/fx/EffectManager.h"
#include "game/fx/ExplodeEffect.h"
#include "game/fx/FirePS.h"
#include "game/fx/FlyEffect.h"
#include "game/fx/GlobalLightManager.h"
#include "game/fx/LampAnim.h"
#include "game/fx/LightGloblaValue.h"
#include "game/fx/LightningEffect.h"
#include "game/fx/RewardEffect.h"
#include "game/fx/ScrollTexture.h"
#include "game/fx/SmokeEffect.h"
#include "game/fx/SmokeEffect2.h"
#include "game/fx/SoundBank.h"
#include "game/fx/SoundManager.h"

namespace game {

void RegisterFxComponents() {
    // The initialiser of a function-local static runs once, even if two threads make the first
    // call together; later calls find it done and skip the whole list.
    static const bool done = [] {
        SoundBank::RegisterLoader();
        engine::ComponentRegistry::Register<SoundManager>();
        engine::ComponentRegistry::Register<AudioSourceSmall>();
        engine::ComponentRegistry::Register<EffectManager>();
        // EffectAbstract has no line of its own: it has pure virtual methods, so no object can
        // carry it. Kinds built on it, such as FirePS, take over its description through Inherit.
        // A new component type needs its include above and a line in this list.
        engine::ComponentRegistry::Register<SmokeEffect>();
        engine::ComponentRegistry::Register<BulletImpactEffect>();
        engine::ComponentRegistry::Register<SmokeEffect2>();
        engine::ComponentRegistry::Register<ExplodeEffect>();
        engine::ComponentRegistry::Register<FirePS>();
        engine::ComponentRegistry::Register<LightningEffect>();
        engine::ComponentRegistry::Register<ScrollTexture>();
        engine::ComponentRegistry::Register<CoinSparkEffect>();
        engine::ComponentRegistry::Register<DamagePopUpText>();
        engine::ComponentRegistry::Register<FlyEffect>();
        engine::ComponentRegistry::Register<RewardEffect>();
        engine::ComponentRegistry::Register<GlobalLightManager>();
        engine::ComponentRegistry::Register<LightGloblaValue>();
        engine::ComponentRegistry::Register<LampAnim>();
        return true;
    }();
    (void)done;
}

} // namespace game
