#pragma once

#include "engine/core/Vector2.h"

#include <SDL_pixels.h>

namespace engine {

class DrawList;

// A tiny built-in 5 x 7 pixel font (digits, capitals, a little punctuation; lower case
// draws as capitals) for developer text that must work with no font files at all.
class BitmapFont {
public:
    static constexpr int kGlyphWidth = 5, kGlyphHeight = 7, kAdvance = 6, kLineHeight = 9;

    // Draws `text` with its top left at `position` (window pixels), each font pixel
    // `scale` pixels wide; "\n" starts a new line. Returns the size drawn.
    static Vector2 Draw(DrawList& list, Vector2 position, const char* text, float scale,
                        SDL_Color color);
    static Vector2 Measure(const char* text, float scale);
};

} // namespace engine
