#include "game/flow/FlowComponents.h"

#include "engine/core/ComponentType.h"
#include "game/base/ProjectLayers.h"
#include "game/flow/Controller.h"
#include "game/flow/FinishMark.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLoader.h"
#include "game/flow/LevelManager.h"
#include "game/flow/TapLevelMap.h"
#include "game/services/FireBaseManager.h"

namespace game {

void RegisterFlowComponents() {
    // Content names layers, so the names are known before anything loads.
    ApplyProjectLayers();
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameController>();
    ComponentRegistry::Register<LevelManager>();
    ComponentRegistry::Register<TapLevelMap>();
    ComponentRegistry::Register<FinishMark>();
    ComponentRegistry::Register<Controller>();
    ComponentRegistry::Register<GameLoader>();
    // The analytics hub sits with the director on the main scene.
    ComponentRegistry::Register<FireBaseManager>();
}

} // namespace game
