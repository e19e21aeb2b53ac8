/*
 * Gathers the registration functions of the engine's and the game's component folders behind one
 * call, which Run makes before it creates the session and loads a scene.
 */
#include "app/RegisterComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/economy/EconomyComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/fx/FxComponents.h"
#include "game/hazards/HazardComponents.h"
#include "game/level/LevelComponents.h"
#include "game/mechanisms/MechanismComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/services/ServiceComponents.h"
#include "game/ui/GameUiComponents.h"

namespace app {

// Each call covers one folder, engine first and then game. A new folder of components needs its
// own call here, or scenes that name its types will not find them registered.
void RegisterComponents() {
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUIComponents();
    engine::RegisterAnimComponents();
    engine::RegisterAudioComponents();
    game::RegisterFlowComponents();
    game::RegisterLevelComponents();
    game::RegisterFxComponents();
    game::RegisterGameUiComponents();
    game::RegisterEconomyComponents();
    game::RegisterServiceComponents();
    game::RegisterPlayerComponents();
    game::RegisterMechanismComponents();
    game::RegisterHazardComponents();
}

} // namespace app
