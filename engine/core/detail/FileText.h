#pragma once

#include <optional>
#include <string>

namespace engine {

// The whole of a file as bytes; nothing when it cannot be opened. Callers log in their own
// words (the content place, the asset kind).
std::optional<std::string> ReadFileText(const std::string& path);

} // namespace engine
