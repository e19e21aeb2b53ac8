#include "game/core/CoreComponents.h"

#include "engine/core/ComponentType.h"
#include "game/core/Controller.h"
#include "game/core/FinishMark.h"
#include "game/core/GameController.h"
#include "game/core/GameLoader.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/ProjectLayers.h"
#include "game/core/SafePointManager.h"
#include "game/core/SelectionHandler.h"
#include "game/core/TapLevelMap.h"
#include "game/services/FireBaseManager.h"

namespace game {

void RegisterCoreComponents() {
    // Content names layers, so the names are known before anything loads.
    ApplyProjectLayers();
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameController>("GameController");
    ComponentRegistry::Register<LevelManager>("LevelManager");
    ComponentRegistry::Register<LevelMap>("LevelMap");
    ComponentRegistry::Register<TapLevelMap>("TapLevelMap");
    ComponentRegistry::Register<SelectionHandler>("SelectionHandler");
    ComponentRegistry::Register<SafePointManager>("SafePointManager");
    ComponentRegistry::Register<FinishMark>("FinishMark");
    ComponentRegistry::Register<Controller>("Controller");
    ComponentRegistry::Register<GameLoader>("GameLoader");
    // The analytics hub sits with the director on the main scene.
    ComponentRegistry::Register<FireBaseManager>("FireBaseManager");
}

} // namespace game
