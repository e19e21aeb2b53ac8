#pragma once

namespace game {

// Makes the hero, roster, controls and camera component types known to content by name.
void RegisterPlayerComponents();

} // namespace game
