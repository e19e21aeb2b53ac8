#pragma once

namespace game {

// Makes the game-flow component types known to content by name.
void RegisterFlowComponents();

} // namespace game
