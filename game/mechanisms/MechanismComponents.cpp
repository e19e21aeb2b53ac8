#include "game/mechanisms/MechanismComponents.h"

#include "engine/core/ComponentType.h"
#include "game/mechanisms/Door.h"
#include "game/mechanisms/Key.h"
#include "game/mechanisms/Ladder.h"
#include "game/mechanisms/LeverScreen.h"
#include "game/mechanisms/SwingRope.h"
#include "game/mechanisms/TriggerableObject.h"
#include "game/mechanisms/Ground.h"

namespace game {

void RegisterMechanismComponents() {
    engine::ComponentRegistry::Register<TriggerableObject>("TriggerableObject");
    engine::ComponentRegistry::Register<LeverScreen>("LeverScreen");
    engine::ComponentRegistry::Register<Key>("Key");
    engine::ComponentRegistry::Register<Door>("Door");
    engine::ComponentRegistry::Register<Ladder>("Ladder");
    engine::ComponentRegistry::Register<SwingRope>("SwingRope");
    engine::ComponentRegistry::Register<Ground>("Ground");
}

} // namespace game
