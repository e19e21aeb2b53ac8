#include "game/fx/FxComponents.h"

#include "engine/core/ComponentType.h"
#include "game/fx/AudioSourceSmall.h"
#include "game/fx/CoinSparkEffect.h"
#include "game/fx/DamagePopUpText.h"
#include "game/fx/EffectManager.h"
#include "game/fx/FlyEffect.h"
#include "game/fx/GlobalLightManager.h"
#include "game/fx/LampAnim.h"
#include "game/fx/LightGloblaValue.h"
#include "game/fx/SmokeEffect.h"
#include "game/fx/SoundBank.h"
#include "game/fx/SoundManager.h"

namespace game {

void RegisterFxComponents() {
    static const bool done = [] {
        SoundBank::RegisterLoader();
        engine::ComponentRegistry::Register<SoundManager>();
        engine::ComponentRegistry::Register<AudioSourceSmall>();
        engine::ComponentRegistry::Register<EffectManager>();
        engine::ComponentRegistry::Register<SmokeEffect>();
        engine::ComponentRegistry::Register<CoinSparkEffect>();
        engine::ComponentRegistry::Register<DamagePopUpText>();
        engine::ComponentRegistry::Register<FlyEffect>();
        engine::ComponentRegistry::Register<GlobalLightManager>();
        engine::ComponentRegistry::Register<LightGloblaValue>();
        engine::ComponentRegistry::Register<LampAnim>();
        return true;
    }();
    (void)done;
}

} // namespace game
