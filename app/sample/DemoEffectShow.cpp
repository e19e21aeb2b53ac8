/*
 * Plays effects from a list on a timer and on key presses, both through PlayEffect.
 */
#include "app/sample/DemoEffectShow.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/fx/EffectAbstract.h"
#include "game/fx/EffectManager.h"
#include "game/fx/LightningEffect.h"

namespace app {

void DemoEffectShow::Describe(engine::ComponentTypeBuilder<DemoEffectShow>& b) {
    ENGINE_FIELDS(b, effects, spots, ends, interval);
}

void DemoEffectShow::PlayEffect(size_t index) {
    // An index past the list or an empty reference plays nothing, so keys beyond the number of
    // effects do no harm.
    game::EffectAbstract* effect = index < effects.size() ? effects[index].Get() : nullptr;
    if (!effect) return;
    engine::Vector3 at = index < spots.size() ? spots[index] : engine::Vector3();
    // Lightning needs two points. Without an entry in `ends` it strikes 2 units along x from its
    // spot.
    if (dynamic_cast<game::LightningEffect*>(effect))
        effect->Active(at, index < ends.size() ? ends[index] : at + engine::Vector3(2, 0, 0));
    else
        effect->Active(at);
}

void DemoEffectShow::Update() {
    static const char* const keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (size_t i = 0; i < 9; ++i)
        if (engine::Input::GetKeyDown(keys[i])) PlayEffect(i);
    if (engine::Input::GetKeyDown("f")) game::EffectManager::StartFirework(3);
    if (effects.empty()) return;
    wait -= engine::Time::DeltaTime();
    if (wait > 0) return;
    wait = interval;
    PlayEffect(next);
    // Wraps to the first effect after the last: with 3 effects the order is 0, 1, 2, 0.
    next = (next + 1) % effects.size();
}

} // namespace app
