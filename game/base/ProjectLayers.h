#pragma once

namespace game {

// The game's object layer names (content and layer masks name them). Applied once before any
// content loads; applying again is harmless.
void ApplyProjectLayers();

} // namespace game
