#pragma once

namespace game {

// Makes the ads and services component types known to content by name.
void RegisterServiceComponents();

} // namespace game
