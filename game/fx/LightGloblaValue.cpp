/*
 * Sets the global light to this component's value on enable and back to 1 on disable, with a
 * shared holder deciding whose disable counts.
 */
#include "game/fx/LightGloblaValue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/fx/GlobalLightManager.h"

namespace game {

void LightGloblaValue::Describe(engine::ComponentTypeBuilder<LightGloblaValue>& b) {
    ENGINE_FIELDS(b, lightGlobalValue);
}

void LightGloblaValue::OnEnable() {
    // Taken even without a manager, so an older copy disabled later fails the holder test and
    // leaves the light alone.
    holder = this;
    if (GlobalLightManager* manager = GlobalLightManager::Instance.Get())
        manager->SetLightGlobal(lightGlobalValue);
    else
        engine::Log::Warning("LightGloblaValue ", gameObject->name,
                             ": no global light manager; the level keeps its light");
}

void LightGloblaValue::OnDisable() {
    if (holder.Get() != this) return;
    holder.Reset();
    if (GlobalLightManager* manager = GlobalLightManager::Instance.Get())
        manager->SetLightGlobal(1);
}

} // namespace game
