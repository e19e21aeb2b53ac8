#include "game/mechanisms/MechanismComponents.h"

#include "engine/core/ComponentType.h"

namespace game {

void RegisterMechanismComponents() {
}

} // namespace game
