#pragma once

namespace game {

// Registers the sound and effect component types under their names for content, and the sound
// bank's asset loader. Once at start-up; calling again does nothing.
void RegisterFxComponents();

} // namespace game
