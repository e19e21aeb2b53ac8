/*
 * Checks rich text parsing, line layout and real font loading, in that order, then the Text
 * component that brings layout to a canvas rectangle. The parser and layout tests work on plain
 * data: a tagged string goes through RichText::Parse into runs, and TextLayout::Build turns those
 * runs into glyphs and lines. Describe and Lay flatten the results into strings and numbers, so
 * that one comparison covers a whole parse or layout. Fixed metrics keep the layout numbers
 * independent of fonts, while the last two tests use real ones.
 */
#include "UIFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/detail/Font.h"
#include "engine/ui/detail/RichText.h"

#include <SDL2/SDL_ttf.h>

using namespace engine;

namespace {

// Packs code points into one to four bytes by range, six bits per continuation byte. For example,
// 0x1EC7 takes the three-byte branch and gives E1 BB 87.
std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A run as "text@size#RRGGBB" ("[sprite N]", "[br]"), for comparing whole parses at once.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        if (!out.empty()) out += " | ";
        // A break wins over a sprite, and a sprite over text. Sprite index 0 is valid, hence the
        // test against zero inclusive; text runs have a negative index.
        if (r.lineBreak)
            out += "[br]";
        else if (r.sprite >= 0)
            out += "[sprite " + std::to_string(r.sprite) + "]";
        else
            out += Utf8(r.text);
        char buf[32];
        // %g drops trailing zeros, so 36 prints as "@36" and 0.64 as "@0.64". Breaks and sprites
        // carry a size too, and it is printed for them as well.
        std::snprintf(buf, sizeof buf, "@%g", r.size);
        out += buf;
        if (r.hasColor) {
            // Rounding matters: a channel such as 99/255 times 255 may land just under 99, and
            // plain truncation would print it one too low.
            std::snprintf(buf, sizeof buf, "#%02X%02X%02X", int(std::lround(r.color.r * 255)),
                          int(std::lround(r.color.g * 255)), int(std::lround(r.color.b * 255)));
            out += buf;
        }
    }
    return out;
}

TEST(RichTextTest, TagsAndLineBreaks) {
    struct Case {
        const char* text;
        const char* runs;
    };
    // The base size is 36, so text outside a size tag ends in "@36" and a 50% tag gives 18.
    const Case cases[] = {
        {"plain", "plain@36"},
        {"<size=34>Lives</size> left", "Lives@34 |  left@36"},
        {"<size=0.64><color=#FFFFFF>-1<sprite=1>", "-1@0.64#FFFFFF | [sprite 1]@0.64#FFFFFF"},
        // An open colour runs to the end; a closed one gives the colour back.
        {"Get <color=#63231B>500 coins", "Get @36 | 500 coins@36#63231B"},
        {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
         "a@36#FF0000 | b@36#00FF00 | c@36#FF0000 | d@36"},
        {"<size=50%>half", "half@18"},
        {"two\nlines", "two@36 | [br]@36 | lines@36"},
        {"two\\nlines", "two@36 | [br]@36 | lines@36"},
        {"<sprite=0> 100", "[sprite 0]@36 |  100@36"},
        // What is not one of the tags shows as written.
        {"a < b <b>bold</b> <size=x>", "a < b <b>bold</b> <size=x>@36"},
        {"<color=red>x", "<color=red>x@36"},
        {"<sprite=-1>", "<sprite=-1>@36"},
        {"</size></color>x", "x@36"},
        {"Lv.<sprite=4>10", "Lv.@36 | [sprite 4]@36 | 10@36"},
    };
    // Shared by all the cases, so Parse has to replace the old contents; runs left over from one
    // case would fail the next.
    std::vector<TextRun> runs;
    for (const Case& c : cases) {
        RichText::Parse(c.text, 36, true, runs);
        EXPECT_EQ(Describe(runs), c.runs) << c.text;
    }
    // With the tag flag false the size tag stays as text, yet the newline still splits the runs.
    RichText::Parse("<size=10>x\ny", 36, false, runs);
    EXPECT_EQ(Describe(runs), "<size=10>x@36 | [br]@36 | y@36") << "tags off";
}

TEST(RichTextTest, Utf8DecodingReplacesBrokenBytes) {
    std::u32string out;
    RichText::Decode("Vi\xe1\xbb\x87t \xea\xb0\x80", out); // "Việt 가"
    EXPECT_EQ(out, (std::u32string{'V', 'i', 0x1EC7, 't', ' ', 0xAC00}));
    // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
    // one.
    RichText::Decode("a\xff"
                     "b\xe1\x80",
                     out);
    // The stray byte gives one replacement, and the cut-off sequence gives one for each of its two
    // bytes.
    EXPECT_EQ(out, (std::u32string{'a', 0xFFFD, 'b', 0xFFFD, 0xFFFD}));
    RichText::Decode("\xc0\xaf", out); // an overlong '/'
    EXPECT_EQ(out, (std::u32string{0xFFFD}));
}

// Every character 10 wide at size 10, ascent 8, descent 2: layouts are easy to check by hand.
class FixedMetrics : public GlyphMetrics {
public:
    float Advance(char32_t, float size) const override { return size; }
    // Ascent and descent add up to the size, so a line of size 10 is 10 tall.
    float Ascent(float size) const override { return size * 0.8f; }
    float Descent(float size) const override { return size * 0.2f; }
    float SpriteAdvance(int, float size) const override { return size * 2; }
};

// Parallel vectors with one entry per line, so the same index reads a line's text, left edge and
// baseline.
struct LaidOut {
    std::vector<std::string> lines;
    std::vector<float> lefts, baselines;
};

LaidOut Lay(const char* text, TextLayoutSettings settings, float size = 10) {
    std::vector<TextRun> runs;
    RichText::Parse(text, size, true, runs);
    TextLayoutResult result;
    TextLayout::Build(runs, FixedMetrics(), settings, result);
    LaidOut out;
    for (const LaidLine& line : result.lines) {
        std::u32string s;
        // Glyphs of all lines sit in one array, and a line is the range of count glyphs from
        // first. Sprites show as "@".
        for (int i = line.first; i < line.first + line.count; ++i)
            s += result.glyphs[size_t(i)].sprite >= 0 ? U'@' : result.glyphs[size_t(i)].character;
        out.lines.push_back(Utf8(s));
        // An empty line has no first glyph to read, so its left edge is reported as 0.
        out.lefts.push_back(line.count ? result.glyphs[size_t(line.first)].x : 0);
        out.baselines.push_back(line.baseline);
    }
    return out;
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
    TextLayoutSettings s;
    s.rect = {0, 0, 100, 100}; // ten characters a line
    // "hello big " fills the ten places exactly, space included, so "world" moves down whole.
    EXPECT_EQ(Lay("hello big world", s).lines, (std::vector<std::string>{"hello big ", "world"}));
    EXPECT_EQ(Lay("abcdefghijklmno", s).lines, (std::vector<std::string>{"abcdefghij", "klmno"}));
    EXPECT_EQ(Lay("one\n\ntwo", s).lines, (std::vector<std::string>{"one", "", "two"}));
    // Spaces where a line wraps stay at the end of the line they follow (taking no width).
    EXPECT_EQ(Lay("abcdefghij   klm", s).lines, (std::vector<std::string>{"abcdefghij   ", "klm"}));
    // Hangul words wrap at spaces like Latin ones; Chinese characters anywhere.
    EXPECT_EQ(Lay("하트 를 받으세요 지금", s).lines.size(), 2u);
    // Twelve characters at 10 each need 120, more than the 100 available.
    EXPECT_EQ(Lay("一二三四五六七八九十一二", s).lines.size(), 2u);
    // An inline sprite takes its width (20 here) and wraps like a character.
    EXPECT_EQ(Lay("abcdefghi<sprite=0>", s).lines, (std::vector<std::string>{"abcdefghi", "@"}));
    s.wrap = false;
    EXPECT_EQ(Lay("hello big world", s).lines.size(), 1u);
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    TextLayoutSettings s;
    s.rect = {-50, -50, 100, 100};
    struct Case {
        TextAlignment alignment;
        float left, firstBaseline;
    };
    // Two lines "ab" / "cdef": 10 tall each, 20 in all.
    const Case cases[] = {
        {TextAlignment::UpperLeft, -50, 50 - 8},
        {TextAlignment::MiddleCenter, -10, 10 - 8},
        {TextAlignment::LowerRight, 30, -50 + 20 - 8},
    };
    // Y points up, with the top at 50. Centred, the 20-tall block starts at 10, so its first
    // baseline is 2, and "ab", 20 wide, starts at -10.
    for (const Case& c : cases) {
        s.alignment = c.alignment;
        LaidOut l = Lay("ab\ncdef", s);
        ASSERT_EQ(l.lines.size(), 2u);
        EXPECT_FLOAT_EQ(l.lefts[0], c.left) << int(c.alignment);
        EXPECT_FLOAT_EQ(l.baselines[0], c.firstBaseline) << int(c.alignment);
        EXPECT_FLOAT_EQ(l.baselines[1], c.firstBaseline - 10) << int(c.alignment);
    }
    // A bigger size on a line pushes it down by its own ascent.
    s.alignment = TextAlignment::UpperLeft;
    LaidOut l = Lay("a\n<size=20>b", s);
    // From the first baseline at 42, the descent of 2 and the larger ascent of 16 lead down to 24.
    EXPECT_FLOAT_EQ(l.baselines[1], 50 - 8 - 2 - 16);
}

// Real fonts, with no display: TTF starts headless; Latin, Vietnamese and Hangul are covered.
TEST(FontTest, DefaultFontCoversTheGamesLanguagesHeadless) {
    std::shared_ptr<Font> font = Font::Get("Default");
    ASSERT_TRUE(font->Valid()) << "TTF_Init and the default font files";
    EXPECT_NE(TTF_WasInit(), 0);
    for (char32_t c : {U'A', U'ệ', U'ắ', U'Đ', U'가', U'하', U'트'})
        EXPECT_TRUE(font->Covers(c)) << uint32_t(c);
    EXPECT_GT(font->Advance(U'W', 36), font->Advance(U'i', 36));
    EXPECT_NEAR(font->Advance(U'W', 72), 2 * font->Advance(U'W', 36), 0.01f);
    EXPECT_GT(font->Ascent(36), 0);
    Font::GlyphQuad q;
    ASSERT_TRUE(font->GetGlyph(U'가', 36, 36, q));
    EXPECT_GT(q.box.width, 10);
    EXPECT_NE(Font::PageTexture(q.page), nullptr);
    // Glyphs are rasterised once per size bucket and reused.
    Font::GlyphQuad again;
    // The last argument differs from the first call, 35 against 36, but must fall in the same
    // bucket and so return the same uv.
    ASSERT_TRUE(font->GetGlyph(U'가', 36, 35, again));
    EXPECT_EQ(again.uv, q.uv);
    // A font name nobody listed falls back to the default, with one log line.
    Log::BeginCapture();
    EXPECT_EQ(Font::Get("NoSuchFont")->Name(), "Default");
    Font::Get("NoSuchFont");
    std::string log = Log::EndCapture();
    // The first and last positions agree when the name is logged once; a second message from the
    // repeated Get would move the last one.
    EXPECT_EQ(log.find("NoSuchFont"), log.rfind("NoSuchFont"));
}

class TextComponentTest : public testing_support::UIFixture {};

TEST_F(TextComponentTest, LaysOutInItsRectangleAndMeasuresItsPreferredSize) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeRect("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200});
    auto* text = r->gameObject->AddComponent<Text>();
    text->fontSize = 40;
    text->SetText("Tap to continue and win lots of coins");
    const TextLayoutResult& wrapped = text->Layout();
    EXPECT_GT(wrapped.lines.size(), 1u);
    for (const LaidLine& line : wrapped.lines)
        EXPECT_LE(line.width, 300.5f);
    Vector2 preferred = text->PreferredSize();
    // Wider than the 300 rectangle, so the preferred size is not limited by the current wrap
    // width.
    EXPECT_GT(preferred.x, 300);
    // Has to come before the next Layout call, which then finds room for the text on one line.
    text->SetNativeSize();
    EXPECT_EQ(text->Layout().lines.size(), 1u);
}

} // namespace
