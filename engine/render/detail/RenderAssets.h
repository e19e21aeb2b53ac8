#pragma once

#include <string>

namespace engine {

// The renderer's asset types (sprites, materials, sprite-shape profiles) as Resources loads
// them: by content path, cached and shared. Loaders register themselves on first use of
// any renderer type; RegisterLoaders() does it up front.
class RenderAssets {
public:
    static void RegisterLoaders();
    // The file a content path names, trying `extension` (".json") when the path has none.
    // Empty when no such file exists.
    static std::string Resolve(const std::string& path, const char* extension = "");
    // An image named by an asset file: relative to that file's folder first, then to the
    // content root. Empty when neither exists.
    static std::string ResolveBeside(const std::string& folder, const std::string& image);
    // Reads a whole text file; false (with a log line naming `what`) when it cannot.
    static bool ReadText(const std::string& file, std::string& text, const char* what);
};

} // namespace engine
