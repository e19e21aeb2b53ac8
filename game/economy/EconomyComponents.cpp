#include "game/economy/EconomyComponents.h"

#include "engine/core/ComponentType.h"

namespace game {

void RegisterEconomyComponents() {
}

} // namespace game
