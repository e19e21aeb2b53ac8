/*
 * Registers LevelMap, SelectionHandler and SafePointManager with the component registry in one
 * call, so content can name them once it has run.
 */
#include "game/level/LevelComponents.h"

#include "engine/core/ComponentType.h"
#include "game/level/LevelMap.h"
#include "game/level/SafePointManager.h"
#include "game/level/SelectionHandler.h"

namespace game {

void RegisterLevelComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<LevelMap>();
    ComponentRegistry::Register<SelectionHandler>();
    ComponentRegistry::Register<SafePointManager>();
}

} // namespace game
