#pragma once

namespace game {

// A piece that wears one hero's colour and symbol, so a ColorMark under it reads as that hero's
// (a pool that spares one hero). Declared here so a ColorMark finds pieces of the floors above.
class HeroMarked {
public:
    virtual ~HeroMarked() = default;

    // The id of the hero whose look it wears; -1 for the look of a danger to every hero.
    virtual int MarkedHero() const = 0;
};

} // namespace game
