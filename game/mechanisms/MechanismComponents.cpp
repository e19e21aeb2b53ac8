#include "game/mechanisms/MechanismComponents.h"

#include "engine/core/ComponentType.h"
#include "game/mechanisms/Ground.h"

namespace game {

void RegisterMechanismComponents() {
    engine::ComponentRegistry::Register<Ground>("Ground");
}

} // namespace game
