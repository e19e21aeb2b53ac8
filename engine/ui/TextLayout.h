#pragma once

#include "engine/core/Color.h"
#include "engine/core/ValueTraits.h"
#include "engine/render/Rect.h"
#include "engine/ui/detail/RichText.h"

#include <vector>

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <> struct EnumNames<TextAlignment> {
    static constexpr const char* const names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
    static constexpr int count = 9;
};

// How big glyphs and inline sprites are, in the text's units, at a size.
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float Advance(char32_t c, float size) const = 0;
    virtual float Kerning(char32_t, char32_t, float) const { return 0; }
    // Above the baseline, and below it (positive).
    virtual float Ascent(float size) const = 0;
    virtual float Descent(float size) const = 0;
    // An inline sprite is as tall as the font's ascent; its width follows its shape.
    virtual float SpriteAdvance(int, float size) const { return Ascent(size); }
};

struct TextLayoutSettings {
    Rect rect; // in the text's local space, y up
    bool wrap = true;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1;
};

// One glyph or sprite placed: its pen position on its baseline.
struct LaidGlyph {
    char32_t character = 0;
    int sprite = -1;
    float x = 0, baseline = 0;
    float size = 0;
    float advance = 0;
    Color color;
    bool hasColor = false;
};

struct LaidLine {
    int first = 0, count = 0; // glyphs
    float width = 0;
    float ascent = 0, descent = 0;
    float baseline = 0;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    // The extent of the laid text (widest line, first ascent to last descent).
    float width = 0, height = 0;
};

// Breaks runs into lines (at line breaks, and with `wrap` at spaces, after CJK characters, or
// inside a word too long for a line) and places them by the alignment. Spaces where a line
// wraps are dropped. Reuses `out`'s storage.
namespace TextLayout {
void Build(const std::vector<TextRun>& runs, const GlyphMetrics& metrics,
           const TextLayoutSettings& settings, TextLayoutResult& out);
}

} // namespace engine
