/*
 * Registers the hazard component classes with the engine's registry in one call, which has to come
 * before content that names these types is loaded. It keeps no state of its own; each line hands
 * one class to the registry as a template argument, and the class's header is included above for
 * that.
 */
#include "game/hazards/HazardComponents.h"

#include "engine/core/ComponentType.h"
#include "game/hazards/Arrow.h"
#include "game/hazards/ArrowTrap.h"
#include "game/hazards/Bat.h"
#include "game/hazards/Bullet.h"
#include "game/hazards/CamWarning.h"
#include "game/hazards/Coin.h"
#include "game/hazards/Dog.h"
#include "game/hazards/FieldOfView.h"
#include "game/hazards/FlameThrower.h"
#include "game/hazards/GiftBox.h"
#include "game/hazards/Heart.h"
#include "game/hazards/PoliceAnim.h"
#include "game/hazards/PoliceMan.h"
#include "game/hazards/Saw.h"
#include "game/hazards/Scorpion.h"
#include "game/hazards/Spider.h"
#include "game/hazards/SpikeRock.h"
#include "game/hazards/SpikeTrap.h"
#include "game/hazards/Water.h"

#include "game/hazards/ChainLightning.h"
#include "game/hazards/Crystal.h"
#include "game/hazards/CrystalReceiver.h"
#include "game/hazards/Laser.h"
#include "game/hazards/MirrorControlBar.h"
#include "game/hazards/RotateMirror.h"

namespace game {

// A new hazard class needs both its header above and a line here. The headers cannot be swapped
// for forward declarations, because registering a component needs the complete class.
void RegisterHazardComponents() {
    engine::ComponentRegistry::Register<Water>();
    engine::ComponentRegistry::Register<CamWarning>();
    engine::ComponentRegistry::Register<Bullet>();
    engine::ComponentRegistry::Register<Bat>();
    // Registration does not tie this to a camera: a FieldOfView gets its CamWarning at run time,
    // through SetUp.
    engine::ComponentRegistry::Register<FieldOfView>();
    engine::ComponentRegistry::Register<PoliceMan>();
    engine::ComponentRegistry::Register<PoliceAnim>();
    engine::ComponentRegistry::Register<Spider>();
    // The concrete walker is registered, not its base FloorWalker, which has pure virtual
    // functions and so cannot be created by itself.
    engine::ComponentRegistry::Register<Dog>();
    engine::ComponentRegistry::Register<Scorpion>();
    engine::ComponentRegistry::Register<Coin>();
    engine::ComponentRegistry::Register<Heart>();
    engine::ComponentRegistry::Register<GiftBox>();
    // Beams, mirrors and lightning.
    engine::ComponentRegistry::Register<Laser>();
    engine::ComponentRegistry::Register<Crystal>();
    engine::ComponentRegistry::Register<CrystalReceiver>();
    engine::ComponentRegistry::Register<RotateMirror>();
    engine::ComponentRegistry::Register<MirrorControlBar>();
    engine::ComponentRegistry::Register<ChainLightning>();
    engine::ComponentRegistry::Register<FlameThrower>();
    engine::ComponentRegistry::Register<SpikeRock>();
    engine::ComponentRegistry::Register<SpikeTrap>();
    // Saws and arrow traps.
    engine::ComponentRegistry::Register<Saw>();
    engine::ComponentRegistry::Register<ArrowTrap>();
    engine::ComponentRegistry::Register<Arrow>();
}

} // namespace game
