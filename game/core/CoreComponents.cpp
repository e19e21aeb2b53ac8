/*
 * Registers the core component types with the engine's registry, each under a text equal to its
 * class name. The text and the class are given separately, so renaming a class in code leaves the
 * name it is registered under unchanged.
 */
#include "game/core/CoreComponents.h"

#include "engine/core/ComponentType.h"
#include "game/core/FinishMark.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/SafePointManager.h"
#include "game/core/SelectionHandler.h"
#include "game/core/TapLevelMap.h"

namespace game {

void RegisterCoreComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameController>("GameController");
    ComponentRegistry::Register<LevelManager>("LevelManager");
    ComponentRegistry::Register<LevelMap>("LevelMap");
    ComponentRegistry::Register<TapLevelMap>("TapLevelMap");
    ComponentRegistry::Register<SelectionHandler>("SelectionHandler");
    ComponentRegistry::Register<SafePointManager>("SafePointManager");
    ComponentRegistry::Register<FinishMark>("FinishMark");
}

} // namespace game
