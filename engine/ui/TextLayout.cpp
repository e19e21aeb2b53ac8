/*
 * Places the glyphs of a list of runs into lines inside a rectangle. Build appends glyphs at a
 * running pen, and LineBuilder closes a line at each break or when a glyph overflows the width.
 * Until all lines are known, x counts from the start of the glyph's line; a vertical pass then
 * sets baselines from a top of 0, and a final pass shifts everything into the rectangle. Lines
 * refer to glyphs by index, so closed lines must keep their glyphs in place.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine::TextLayout {

namespace {
bool IsSpace(char32_t c) {
    // A no-break space (U+00A0) is not listed, so it neither allows a wrap nor gets trimmed.
    return c == ' ' || c == '\t' || c == 0x3000;
}
// Scripts written without spaces may break after any character.
bool BreaksAfter(char32_t c) {
    // Hangul syllables lie outside these ranges, so Korean text wraps at its spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

struct LineBuilder {
    const GlyphMetrics& metrics;
    TextLayoutResult& out;
    float maxWidth;
    bool wrap;
    // Glyphs from here to the end of out.glyphs form the open line.
    int lineStart = 0;
    float pen = 0;
    float lastSize = 0;

    void FinishLine(int end, float sizeIfEmpty) {
        LaidLine line;
        // `end` is exclusive. The count includes trailing spaces although the width leaves them
        // out, so every glyph still belongs to a line and gets its final position.
        line.first = lineStart;
        line.count = end - lineStart;
        // Trailing spaces take no room at a line's end.
        int last = end - 1;
        while (last >= lineStart && out.glyphs[size_t(last)].sprite < 0 &&
               IsSpace(out.glyphs[size_t(last)].character))
            --last;
        line.width =
            last >= lineStart ? out.glyphs[size_t(last)].x + out.glyphs[size_t(last)].advance : 0;
        // A blank line has no glyph to take its height from, so the given size supplies it.
        if (line.count == 0) {
            line.ascent = metrics.Ascent(sizeIfEmpty);
            line.descent = metrics.Descent(sizeIfEmpty);
        }
        // The largest glyph on the line decides its ascent and descent, so mixed sizes share one
        // baseline.
        for (int i = lineStart; i < end; ++i) {
            float s = out.glyphs[size_t(i)].size;
            line.ascent = std::max(line.ascent, metrics.Ascent(s));
            line.descent = std::max(line.descent, metrics.Descent(s));
        }
        out.lines.push_back(line);
        lineStart = end;
        pen = 0;
    }

    // Wraps before glyph `index` (just added, overflowing): at the last break opportunity
    // of the line if any, else right before it.
    void Wrap(int index) {
        int breakAt = -1;
        // Searches backwards so the line keeps as much as possible. In "ab cd" with the overflow
        // at d, the scan stops at c, whose predecessor is a space: "ab " stays and "cd" moves
        // down. Stopping before lineStart prevents an empty line.
        for (int i = index; i > lineStart; --i) {
            const LaidGlyph& prev = out.glyphs[size_t(i - 1)];
            const LaidGlyph& here = out.glyphs[size_t(i)];
            bool spaceBefore = prev.sprite < 0 && IsSpace(prev.character);
            bool hereSpace = here.sprite < 0 && IsSpace(here.character);
            if ((spaceBefore && !hereSpace) || (prev.sprite < 0 && BreaksAfter(prev.character))) {
                breakAt = i;
                break;
            }
        }
        // A word longer than the line is split right before the glyph that did not fit.
        if (breakAt < 0) breakAt = index;
        if (breakAt <= lineStart) return; // a lone glyph wider than the line stays
        FinishLine(breakAt, lastSize);
        // Re-pen what moved to the new line.
        float x = 0;
        // Zero, so the first glyph is not kerned against the one that ended the previous line.
        char32_t prev = 0;
        for (size_t i = size_t(breakAt); i < out.glyphs.size(); ++i) {
            LaidGlyph& g = out.glyphs[i];
            if (g.sprite < 0 && prev) x += metrics.Kerning(prev, g.character, g.size);
            g.x = x;
            x += g.advance;
            prev = g.sprite < 0 ? g.character : 0;
        }
        // FinishLine reset the pen, but the moved glyphs already take up room on the new line.
        pen = x;
    }
};
} // namespace

void Build(const std::vector<TextRun>& runs, const GlyphMetrics& metrics,
           const TextLayoutSettings& settings, TextLayoutResult& out) {
    out.glyphs.clear();
    out.lines.clear();
    // A negative width counts as 0; with wrapping on, visible glyphs then end up one to a line.
    LineBuilder lb{metrics, out, std::max(0.0f, settings.rect.width), settings.wrap};
    char32_t prevChar = 0;
    float prevSize = -1;
    bool dropSpaces = false; // after a wrap, spaces at the start of the line vanish
    for (const TextRun& run : runs) {
        lb.lastSize = run.size;
        if (run.lineBreak) {
            lb.FinishLine(int(out.glyphs.size()), run.size);
            prevChar = 0;
            dropSpaces = false;
            continue;
        }
        auto place = [&](LaidGlyph g) {
            // Kerning applies only between two characters of equal size; a sprite or a line break
            // clears prevChar and so interrupts it.
            if (g.sprite < 0 && prevChar && prevSize == g.size)
                lb.pen += metrics.Kerning(prevChar, g.character, g.size);
            g.x = lb.pen;
            lb.pen += g.advance;
            out.glyphs.push_back(g);
            prevChar = g.sprite < 0 ? g.character : 0;
            prevSize = g.size;
            int index = int(out.glyphs.size()) - 1;
            // The small tolerance keeps text that exactly fits from wrapping through rounding.
            // Spaces may run past the edge, since they do not count in the line's width when
            // trailing.
            bool overflow =
                lb.wrap && lb.pen > lb.maxWidth + 1e-3f && !(g.sprite < 0 && IsSpace(g.character));
            // The first glyph of a line is accepted however wide it is, or wrapping could never
            // make progress.
            if (overflow && index > lb.lineStart) {
                size_t linesBefore = out.lines.size();
                lb.Wrap(index);
                if (out.lines.size() != linesBefore) {
                    // Leading spaces of the new line go.
                    while (lb.lineStart < int(out.glyphs.size()) &&
                           out.glyphs[size_t(lb.lineStart)].sprite < 0 &&
                           IsSpace(out.glyphs[size_t(lb.lineStart)].character)) {
                        float w = out.glyphs[size_t(lb.lineStart)].advance;
                        out.glyphs.erase(out.glyphs.begin() + lb.lineStart);
                        for (size_t i = size_t(lb.lineStart); i < out.glyphs.size(); ++i)
                            out.glyphs[i].x -= w;
                        lb.pen -= w;
                    }
                    dropSpaces = lb.lineStart == int(out.glyphs.size());
                }
            }
        };
        if (run.sprite >= 0) {
            LaidGlyph g;
            g.sprite = run.sprite;
            g.size = run.size;
            g.advance = metrics.SpriteAdvance(run.sprite, run.size);
            g.color = run.color;
            g.hasColor = run.hasColor;
            dropSpaces = false;
            place(g);
            continue;
        }
        for (char32_t c : run.text) {
            if (dropSpaces && IsSpace(c)) continue;
            dropSpaces = false;
            LaidGlyph g;
            g.character = c;
            g.size = run.size;
            g.advance = metrics.Advance(c, run.size);
            g.color = run.color;
            g.hasColor = run.hasColor;
            place(g);
        }
    }
    float lastSize = runs.empty() ? 0 : runs.back().size;
    // Closes what is still open. Empty text still gets one line, and a final break opens another,
    // so "a\n" has two.
    if (lb.lineStart < int(out.glyphs.size()) || out.lines.empty() ||
        (!runs.empty() && runs.back().lineBreak))
        lb.FinishLine(int(out.glyphs.size()), lastSize);

    // Vertical placement: each line's ascent below the previous line's descent.
    float y = 0, width = 0;
    for (size_t i = 0; i < out.lines.size(); ++i) {
        LaidLine& line = out.lines[i];
        // y points up and the text's top is 0. Two lines of ascent 30 and descent 10 get baselines
        // -30 and -70, and the height below is 80. At spacing 1.5 they are -30 and -90, with
        // height 100: spacing acts between lines and not above the first.
        if (i == 0)
            y = -line.ascent;
        else
            y -= (out.lines[i - 1].descent + line.ascent) * settings.lineSpacing;
        line.baseline = y;
        width = std::max(width, line.width);
    }
    float height = out.lines.empty() ? 0 : -(out.lines.back().baseline - out.lines.back().descent);
    out.width = width;
    out.height = height;

    const Rect& r = settings.rect;
    int a = int(settings.alignment);
    // Relies on the alignment values running row by row from the top, with left, centre and right
    // in each: 5 gives column 2 and row 1, the right edge at middle height.
    int column = a % 3, row = a / 3;
    // For the middle row, a rectangle from y = -50 with height 100 and text 80 high gives a top of
    // 40, so the text spans 40 to -40. Text taller than the rectangle is not cut; it spills below,
    // on both sides or above, depending on the row.
    float top = row == 0   ? r.YMax()
                : row == 1 ? r.y + r.height * 0.5f + height * 0.5f
                           : r.y + height;
    for (LaidLine& line : out.lines) {
        // Worked out per line, so each line is centred or right-aligned by its own width, without
        // trailing spaces.
        float left = column == 0   ? r.x
                     : column == 1 ? r.x + (r.width - line.width) * 0.5f
                                   : r.XMax() - line.width;
        line.baseline += top;
        for (int i = line.first; i < line.first + line.count; ++i) {
            // Each glyph lies in exactly one line, so this shift from line to rectangle
            // coordinates happens once.
            out.glyphs[size_t(i)].x += left;
            out.glyphs[size_t(i)].baseline = line.baseline;
        }
    }
}

} // namespace engine::TextLayout
