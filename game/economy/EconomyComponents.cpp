#include "game/economy/EconomyComponents.h"

#include "engine/core/ComponentType.h"
#include "game/economy/CoinManager.h"

namespace game {

void RegisterEconomyComponents() {
    engine::ComponentRegistry::Register<CoinManager>("CoinManager");
}

} // namespace game
