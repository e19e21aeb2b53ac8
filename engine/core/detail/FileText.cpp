/*
 * Reads a whole file into a string, in binary mode so that no line endings are translated.
 */
#include "engine/core/detail/FileText.h"

#include <fstream>
#include <iterator>

namespace engine {

std::optional<std::string> ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace engine
