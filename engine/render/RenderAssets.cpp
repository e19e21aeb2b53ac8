/*
 * Turns content paths into files on disk, reads them as text and empties the asset caches. The
 * root folder is one process-wide string, so changing it affects only later lookups and leaves
 * cached assets alone until ClearCaches runs.
 */
#include "engine/render/RenderAssets.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::string& Root() {
    static std::string root = "content";
    return root;
}
} // namespace

void ClearSpriteCache();
void ClearMaterialCache();
void ClearShapeProfileCache();

void RenderAssets::SetContentRoot(const std::string& folder) {
    Root() = folder;
}

const std::string& RenderAssets::ContentRoot() {
    return Root();
}

std::string RenderAssets::Resolve(const std::string& path, const char* extension) {
    namespace fs = std::filesystem;
    // Otherwise the extension alone would be looked up, as ".json" or "content/.json".
    if (path.empty()) return {};
    // With an error code, is_regular_file returns false on a failure such as a denied folder
    // instead of throwing.
    std::error_code ec;
    auto exists = [&](const fs::path& p) { return fs::is_regular_file(p, ec); };
    fs::path asWritten(path);
    bool hasExtension = asWritten.has_extension();
    std::string ext = extension ? extension : "";
    const fs::path candidates[] = {asWritten, fs::path(Root()) / asWritten};
    for (const fs::path& c : candidates) {
        if (exists(c)) return c.string();
        if (!hasExtension && !ext.empty()) {
            fs::path withExt = c;
            // += joins without a separator: "sprites/box" becomes "sprites/box.json". The bare
            // name is tried before the extended one in each place.
            withExt += ext;
            if (exists(withExt)) return withExt.string();
        }
    }
    return {};
}

bool RenderAssets::ReadText(const std::string& file, std::string& text, const char* what) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(what, ": cannot read \"", file, "\"");
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

std::string RenderAssets::FolderOf(const std::string& file) {
    return std::filesystem::path(file).parent_path().string();
}

void RenderAssets::ClearCaches() {
    ClearSpriteCache();
    ClearMaterialCache();
    ClearShapeProfileCache();
}

} // namespace engine
