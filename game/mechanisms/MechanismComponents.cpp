/*
 * Ties each mechanism class to the string under which the engine's component registry knows it.
 * All of it happens in one function that has to run before content naming these types is loaded.
 */
#include "game/mechanisms/MechanismComponents.h"

#include "engine/core/ComponentType.h"
#include "game/mechanisms/CardDoor.h"
#include "game/mechanisms/ColorMark.h"
#include "game/mechanisms/Door.h"
#include "game/mechanisms/Ground.h"
#include "game/mechanisms/HideDoor.h"
#include "game/mechanisms/Key.h"
#include "game/mechanisms/Ladder.h"
#include "game/mechanisms/Lever.h"
#include "game/mechanisms/LeverButton.h"
#include "game/mechanisms/LeverScreen.h"
#include "game/mechanisms/Prison.h"
#include "game/mechanisms/SwingRope.h"
#include "game/mechanisms/TriggerableObject.h"

namespace game {

// The strings are the link to content: a class can be renamed here freely, but changing its string
// cuts off the content that uses the old one. A new mechanism needs its header included above and
// a line here.
void RegisterMechanismComponents() {
    engine::ComponentRegistry::Register<TriggerableObject>("TriggerableObject");
    engine::ComponentRegistry::Register<LeverButton>("LeverButton");
    engine::ComponentRegistry::Register<Lever>("Lever");
    engine::ComponentRegistry::Register<LeverScreen>("LeverScreen");
    engine::ComponentRegistry::Register<CardDoor>("CardDoor");
    engine::ComponentRegistry::Register<Key>("Key");
    engine::ComponentRegistry::Register<Door>("Door");
    engine::ComponentRegistry::Register<HideDoor>("HideDoor");
    engine::ComponentRegistry::Register<Prison>("Prison");
    engine::ComponentRegistry::Register<Ladder>("Ladder");
    engine::ComponentRegistry::Register<SwingRope>("SwingRope");
    engine::ComponentRegistry::Register<ColorMark>("ColorMark");
    engine::ComponentRegistry::Register<Ground>("Ground");
}

} // namespace game
