/*
 * Ties each hazard component type to the name content uses for it, so registration has to precede
 * loading such content.
 */
#include "game/hazards/HazardComponents.h"

#include "engine/core/ComponentType.h"
#include "game/hazards/Bat.h"
#include "game/hazards/CamWarning.h"
#include "game/hazards/Water.h"

namespace game {

void RegisterHazardComponents() {
    engine::ComponentRegistry::Register<Water>("Water");
    engine::ComponentRegistry::Register<CamWarning>("CamWarning");
    engine::ComponentRegistry::Register<Bat>("Bat");
}

} // namespace game
