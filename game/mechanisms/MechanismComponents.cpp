/*
 * Registers the mechanism component classes with the engine's component registry through a single
 * function. The includes above it supply the class definitions that the template calls name, and
 * each mechanism header included here has its matching registration. A new component therefore
 * needs both an include and a line in the function.
 */
#include "game/mechanisms/MechanismComponents.h"

#include "engine/core/ComponentType.h"
#include "game/mechanisms/AirFan.h"
#include "game/mechanisms/BreakablePlatform.h"
#include "game/mechanisms/BreakableWall.h"
#include "game/mechanisms/CardDoor.h"
#include "game/mechanisms/ColorMark.h"
#include "game/mechanisms/Door.h"
#include "game/mechanisms/Grass.h"
#include "game/mechanisms/Ground.h"
#include "game/mechanisms/HiddenLayer.h"
#include "game/mechanisms/HideDoor.h"
#include "game/mechanisms/Key.h"
#include "game/mechanisms/Ladder.h"
#include "game/mechanisms/LadderButton.h"
#include "game/mechanisms/Lever.h"
#include "game/mechanisms/LeverButton.h"
#include "game/mechanisms/LeverScreen.h"
#include "game/mechanisms/Magnet.h"
#include "game/mechanisms/MagnetIcon.h"
#include "game/mechanisms/MoveablePlatform.h"
#include "game/mechanisms/Prison.h"
#include "game/mechanisms/RailCart.h"
#include "game/mechanisms/RockCube.h"
#include "game/mechanisms/RockPiece.h"
#include "game/mechanisms/Rope.h"
#include "game/mechanisms/Spawner.h"
#include "game/mechanisms/SpringPad.h"
#include "game/mechanisms/SwingRope.h"
#include "game/mechanisms/TeleportPortal.h"
#include "game/mechanisms/TriggerableObject.h"
#include "game/mechanisms/VisibleCheck2.h"
#include "game/mechanisms/Zipline.h"

namespace game {

// The function holds no state or guard of its own, so a repeated call would pass every type to the
// registry again.
void RegisterMechanismComponents() {
    // This is the base whose description MoveablePlatform inherits. It is listed ahead of that
    // class; keep this order unless the registry is known not to depend on it.
    engine::ComponentRegistry::Register<TriggerableObject>();
    engine::ComponentRegistry::Register<LeverButton>();
    // LeverTarget, which this lever drives, has no entry: it is a plain interface with pure
    // virtual methods, not a component.
    engine::ComponentRegistry::Register<Lever>();
    engine::ComponentRegistry::Register<LeverScreen>();
    engine::ComponentRegistry::Register<CardDoor>();
    engine::ComponentRegistry::Register<Key>();
    engine::ComponentRegistry::Register<Door>();
    engine::ComponentRegistry::Register<HideDoor>();
    engine::ComponentRegistry::Register<Prison>();
    engine::ComponentRegistry::Register<Ladder>();
    engine::ComponentRegistry::Register<LadderButton>();
    engine::ComponentRegistry::Register<SwingRope>();
    engine::ComponentRegistry::Register<ColorMark>();
    engine::ComponentRegistry::Register<Ground>();
    // A HUD label rather than an object in the level, but it is registered along with the others.
    engine::ComponentRegistry::Register<MagnetIcon>();
    engine::ComponentRegistry::Register<AirFan>();
    engine::ComponentRegistry::Register<SpringPad>();
    engine::ComponentRegistry::Register<BreakablePlatform>();
    engine::ComponentRegistry::Register<BreakableWall>();
    engine::ComponentRegistry::Register<RockCube>();
    engine::ComponentRegistry::Register<RockPiece>();
    engine::ComponentRegistry::Register<Grass>();
    engine::ComponentRegistry::Register<Magnet>();
    engine::ComponentRegistry::Register<Spawner>();
    // Transport.
    engine::ComponentRegistry::Register<MoveablePlatform>();
    engine::ComponentRegistry::Register<RailCart>();
    engine::ComponentRegistry::Register<Zipline>();
    engine::ComponentRegistry::Register<Rope>();
    engine::ComponentRegistry::Register<TeleportPortal>();
    engine::ComponentRegistry::Register<VisibleCheck2>();
    engine::ComponentRegistry::Register<HiddenLayer>();
}

} // namespace game
