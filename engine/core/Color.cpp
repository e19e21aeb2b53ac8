/*
 * Blends colours and parses hex text into colour components.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cstring>

namespace engine {

Color Color::Lerp(Color a, Color b, float t) {
    // Outside 0 to 1 the blend would run past a or b, so such a t yields the nearer end.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

bool Color::FromHex(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        // The pair "80" gives 8 * 16 + 0 = 128, which FromBytes turns into about 0.502.
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    // Written only once all digits have parsed, so a failed call leaves out unchanged.
    out = FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

} // namespace engine
