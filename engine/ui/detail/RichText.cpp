/*
 * Turns UTF-8 text into runs of one size and colour, reading line breaks and, if asked, tags.
 * Parse walks the bytes: Tag changes the size and colour stacks or adds a sprite, and ordinary
 * characters go through Next into the run that State::Current returns. A tag that does not read in
 * full leaves the position and the stacks untouched, so its '<' is then taken as plain text.
 */
#include "engine/ui/detail/RichText.h"

#include <charconv>
#include <cstdlib>

namespace engine::RichText {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// One code point from s[i...]; advances i.
char32_t Next(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
        ++i;
        return kReplacement;
    }
    if (extra == 0) {
        ++i;
        return c;
    }
    if (i + size_t(extra) >= s.size()) { // cut short by the end of the text
        ++i;
        return kReplacement;
    }
    // Keeps the payload bits of the first byte; each later byte adds six. The bytes EA B0 80 give
    // A, then 2B0, then AC00.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((cc & 0xC0) != 0x80) {
            // Steps over one byte only, so a valid character after a broken sequence is not
            // swallowed.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += size_t(extra) + 1;
    // Overlong forms, surrogates and values past Unicode are not text.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool ParseNumber(std::string_view s, float& out) {
    if (s.empty()) return false;
    // strtof needs a terminated string, which a view does not promise.
    std::string copy(s);
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

// The lowest entry of each stack is the base look and is not popped, so back() stays valid; a
// colour counts as set when its stack holds more than that entry.
struct State {
    std::vector<float> sizes;
    std::vector<Color> colors;
    std::vector<TextRun>* out;
    TextRun* open = nullptr;

    TextRun& Current() {
        float size = sizes.back();
        bool hasColor = colors.size() > 1;
        Color color = colors.back();
        if (!open || open->sprite >= 0 || open->lineBreak || open->size != size ||
            open->hasColor != hasColor || (hasColor && !(open->color == color))) {
            out->push_back({});
            open = &out->back();
            open->size = size;
            open->hasColor = hasColor;
            open->color = color;
        }
        return *open;
    }
    void Special(TextRun run) {
        run.size = sizes.back();
        run.hasColor = colors.size() > 1;
        run.color = colors.back();
        out->push_back(std::move(run));
        // The push may have moved the runs, so the old pointer cannot be kept; text that follows
        // starts a new run.
        open = nullptr;
    }
};

// A tag at text[i] ('<' there): applied and true, or false to show it as text.
bool Tag(std::string_view text, size_t& i, float baseSize, State& st) {
    size_t close = text.find('>', i);
    if (close == std::string_view::npos) return false;
    std::string_view tag = text.substr(i + 1, close - i - 1);
    bool known = true;
    if (StartsWith(tag, "size=")) {
        std::string_view v = tag.substr(5);
        float n = 0;
        bool percent = !v.empty() && v.back() == '%';
        if (percent) v.remove_suffix(1);
        if (!ParseNumber(v, n) || n < 0) return false;
        // Percentages refer to the base, not the enclosing tag: with base 20, 50% inside 150%
        // gives 10, not 15.
        st.sizes.push_back(percent ? baseSize * n / 100 : n);
    } else if (tag == "/size") {
        // A closing tag with nothing open is consumed and changes nothing.
        if (st.sizes.size() > 1) st.sizes.pop_back();
    } else if (StartsWith(tag, "color=")) {
        std::string value(tag.substr(6));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        Color c;
        // Colour names are not read; such a tag stays as text.
        if (value.empty() || value[0] != '#' || !Color::FromHex(value.c_str(), c)) return false;
        st.colors.push_back(c);
    } else if (tag == "/color") {
        if (st.colors.size() > 1) st.colors.pop_back();
    } else if (StartsWith(tag, "sprite=")) {
        std::string_view v = tag.substr(7);
        int n = -1;
        auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (err != std::errc() || end != v.data() + v.size() || n < 0) return false;
        TextRun run;
        run.sprite = n;
        st.Special(std::move(run));
    } else {
        known = false;
    }
    if (known) i = close + 1;
    return known;
}
} // namespace

void Decode(std::string_view text, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < text.size();)
        out.push_back(Next(text, i));
}

void Parse(std::string_view text, float baseSize, bool rich, std::vector<TextRun>& out) {
    out.clear();
    State st;
    st.sizes.push_back(baseSize);
    st.colors.push_back(Color::White());
    st.out = &out;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '\n' || (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n')) {
            TextRun run;
            run.lineBreak = true;
            st.Special(std::move(run));
            i += c == '\n' ? 1 : 2;
            continue;
        }
        // Dropped, so a CR LF pair makes one line break.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (rich && c == '<' && Tag(text, i, baseSize, st)) continue;
        char32_t cp = Next(text, i);
        st.Current().text.push_back(cp);
    }
}

} // namespace engine::RichText
