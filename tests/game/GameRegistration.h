#pragma once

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

namespace game_test {

// The engine's component types and the game's outside the levels: what the main scene's menus,
// panels, effects and services name. Without the level types, a level's heroes and mechanisms
// stay inert.
inline void RegisterFlowComponents() {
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
}

// Every component type the shipped content names, levels included, as the program registers
// them.
inline void RegisterGameComponents() {
    RegisterFlowComponents();
    game::RegisterPlayerComponents();
    game::RegisterMechanismComponents();
    game::RegisterHazardComponents();
}

} // namespace game_test
