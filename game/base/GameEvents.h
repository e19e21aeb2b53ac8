#pragma once

// What gameplay tells the layers above it (docs/architecture.md): raised on
// engine::EventChannel<T>, heard by the HUD, panels, tutorials, analytics and effects, so the
// heroes and mechanisms include none of them.

#include <memory>

namespace engine {
class Sprite;
}

namespace game {

// A hero took a key card: its sprite shows over the heroes while it is carried.
struct CardTaken {
    std::shared_ptr<const engine::Sprite> sprite;
};

// A card reader used the carried card.
struct CardUsed {};

// The roster put hero `slot` (0 or 1) in play: at a level's start and on every switch.
struct HeroSelected {
    int slot = 0;
};

// The magnet pickup's time shows, or goes, with the magnet.
struct MagnetShown {
    bool shown = false;
};

// The magnet's whole seconds left changed.
struct MagnetTimeLeft {
    int seconds = 0;
};

} // namespace game
