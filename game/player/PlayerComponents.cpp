/*
 * Enters the component classes for the heroes, their roster, the touch and key controls, the
 * camera shake and the magnet countdown in the engine's registry, each under a string equal to its
 * class name. One function does it all and keeps no state, so it has to run before content that
 * names these types is loaded.
 */
#include "game/player/PlayerComponents.h"

#include "engine/core/ComponentType.h"
#include "game/mechanisms/MagnetIcon.h"
#include "game/player/CameraShake.h"
#include "game/player/ControlKeys.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"
#include "game/player/VisibleCheck.h"

namespace game {

void RegisterPlayerComponents() {
    engine::ComponentRegistry::Register<PlayerController>("PlayerController");
    engine::ComponentRegistry::Register<VisibleCheck>("VisibleCheck");
    engine::ComponentRegistry::Register<PlayerManager>("PlayerManager");
    engine::ComponentRegistry::Register<OnScreenKeyHandler>("OnScreenKeyHandler");
    engine::ComponentRegistry::Register<ControlKeys>("ControlKeys");
    engine::ComponentRegistry::Register<CameraShake>("CameraShake");
    // The HUD's magnet countdown belongs to the magnet pickup, but only the roster drives it.
    engine::ComponentRegistry::Register<MagnetIcon>("MagnetIcon");
}

} // namespace game
