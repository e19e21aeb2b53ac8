#include "game/hazards/HazardComponents.h"

#include "engine/core/ComponentType.h"

namespace game {

void RegisterHazardComponents() {
}

} // namespace game
