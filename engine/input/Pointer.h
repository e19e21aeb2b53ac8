#pragma once

#include "engine/core/Vector2.h"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, or the mouse while its left button is held (pointer 0). Positions
// are screen pixels as everywhere in the engine: drawable pixels, origin top left, y down.
struct Pointer {
    int id = 0;
    PointerPhase phase = PointerPhase::Began;
    Vector2 position;
    Vector2 delta;         // moved since the previous frame
    Vector2 pressPosition; // where it went down
    double pressTime = 0;  // unscaled time of the press
};

// What happened to a pointer, in the order it happened: a press and a release within one
// frame still arrive as two events.
struct PointerEvent {
    int id = 0;
    PointerPhase phase = PointerPhase::Began;
    Vector2 position;
};

// A key going down or up (a logical key: the back key's sources all give "Escape"), in order.
struct KeyEvent {
    int code = 0;
    bool down = false;
};

} // namespace engine
