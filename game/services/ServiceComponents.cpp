#include "game/services/ServiceComponents.h"

#include "engine/core/ComponentType.h"

namespace game {

void RegisterServiceComponents() {
}

} // namespace game
