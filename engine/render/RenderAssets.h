#pragma once

#include <string>

namespace engine {

// Where the renderer's assets (sprites, materials, shape profiles, images) are read from, and
// their shared caches. Paths in content are relative to the content folder ("sprites/box" or
// "sprites/box.json"); a path that exists as written (absolute, or from the working folder)
// is taken as is.
class RenderAssets {
public:
    static void SetContentRoot(const std::string& folder);
    static const std::string& ContentRoot();
    // The file a content path names, trying `extension` (".json") when the path has none.
    // Empty when no such file exists.
    static std::string Resolve(const std::string& path, const char* extension = "");
    // Reads a whole text file; false (with a log line naming `what`) when it cannot.
    static bool ReadText(const std::string& file, std::string& text, const char* what);
    // The folder part of a file path ("" for none), for paths relative to a file.
    static std::string FolderOf(const std::string& file);
    // Forgets every cached sprite, material and profile (tests; reloading content).
    static void ClearCaches();
};

} // namespace engine
