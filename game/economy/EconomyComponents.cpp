/*
 * Hands the economy component types to the engine's component registry, one call for each. The
 * header's promise that content can name these types rests on these calls, so a new economy
 * component has to be given a line here too.
 */
#include "game/economy/EconomyComponents.h"

#include "engine/core/ComponentType.h"
#include "game/economy/AchievementDataScripableObject.h"
#include "game/economy/AchievementTracker.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinPanel.h"
#include "game/economy/HeartIcon.h"
#include "game/economy/HeartManager.h"
#include "game/economy/ItemList.h"

namespace game {

void RegisterEconomyComponents() {
    engine::ComponentRegistry::Register<CoinManager>();
    engine::ComponentRegistry::Register<HeartManager>();
    engine::ComponentRegistry::Register<HeartIcon>();
    engine::ComponentRegistry::Register<CoinPanel>();
    engine::ComponentRegistry::Register<ItemList>();
    engine::ComponentRegistry::Register<AchievementDataScripableObject>();
    engine::ComponentRegistry::Register<AchievementTracker>();
}

} // namespace game
