#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text with one look, as the rich-text tags make it.
struct TextRun {
    std::u32string text; // empty for a line break or a sprite
    float size = 0;      // absolute, in the text's units
    Color color;         // meaningful when hasColor
    bool hasColor = false;
    int sprite = -1; // index in the text's sprite sheet, or -1
    bool lineBreak = false;
};

// Parses the tags texts use: <size=N> (absolute), <size=N%> (of the base), </size>;
// <color=#RRGGBB> or #RRGGBBAA, </color> (a colour left open runs to the end);
// <sprite=N> (an inline icon); line breaks as a newline character or the two characters "\n".
// Tags nest. Anything that is not one of these tags stays as written, so a stray '<' shows.
// Invalid UTF-8 bytes show as U+FFFD. Without `rich`, only line breaks are read.
namespace RichText {

void Parse(std::string_view text, float baseSize, bool rich, std::vector<TextRun>& out);
// UTF-8 to code points (invalid bytes become U+FFFD).
void Decode(std::string_view text, std::u32string& out);

} // namespace RichText
} // namespace engine
