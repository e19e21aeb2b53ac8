#pragma once

namespace game {

// Makes the hazard component types known to content by name.
void RegisterHazardComponents();

} // namespace game
