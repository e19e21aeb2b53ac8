#pragma once

#include <string>
#include <string_view>

namespace game {

// A vocabulary text with its "{0}" filled in; a text without the place (an older vocabulary)
// gets the value after a space, so the number still shows.
inline std::string FormatFirst(std::string_view text, std::string_view value) {
    std::string out(text);
    size_t at = out.find("{0}");
    if (at == std::string::npos) return out + " " + std::string(value);
    return out.replace(at, 3, value);
}

} // namespace game
