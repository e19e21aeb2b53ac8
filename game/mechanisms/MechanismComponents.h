#pragma once

namespace game {

// Makes the level mechanism component types known to content by name.
void RegisterMechanismComponents();

} // namespace game
