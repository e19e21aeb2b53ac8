#include "game/player/PlayerComponents.h"

#include "engine/core/ComponentType.h"

namespace game {

void RegisterPlayerComponents() {
}

} // namespace game
