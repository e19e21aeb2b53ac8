#pragma once

namespace game {

// Makes the panel framework's component types known to content by name.
void RegisterGameUiComponents();

} // namespace game
