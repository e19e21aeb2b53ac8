#pragma once

namespace game {

// Makes the wallet and hearts component types known to content by name.
void RegisterEconomyComponents();

} // namespace game
