#pragma once

namespace game {

// Makes the component types of a level's own pieces (its map root, safe points, tap targets)
// known to content by name.
void RegisterLevelComponents();

} // namespace game
