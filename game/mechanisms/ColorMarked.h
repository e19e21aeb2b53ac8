#pragma once

#include "game/base/ColorType.h"

namespace game {

// A switch of the floors above (a crystal receiver) that wears its colour's look, so a
// ColorMark under it reads as that colour. Declared here so a ColorMark finds it.
class ColorMarked {
public:
    virtual ~ColorMarked() = default;

    virtual ColorType MarkedColor() const = 0;
};

} // namespace game
