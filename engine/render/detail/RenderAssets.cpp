/*
 * Connects three renderer asset types to Resources, and finds and reads the files behind them.
 * Each JSON loader reads the requested file through ReadText, then hands the text, the content
 * path and the file's own folder to the type's Parse. Resolve and ResolveBeside turn names into
 * existing files, the second falling back on the first, and both answer with an empty string when
 * nothing matches.
 */
#include "engine/render/detail/RenderAssets.h"
#include "engine/core/detail/FileText.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteShapeProfile.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
bool IsFile(const std::string& path) {
    // The error_code overload makes a failed lookup, such as an unreadable folder, count as "not a
    // file" instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
} // namespace

void RenderAssets::RegisterLoaders() {
    // The initialiser of a local static runs once, even when threads race here, so later calls
    // register nothing again.
    static const bool done = [] {
        Resources::SetTypeName<Sprite>("sprite");
        Resources::SetTypeName<Material>("material");
        Resources::SetTypeName<SpriteShapeProfile>("sprite shape profile");
        Resources::RegisterLoader<Sprite>(
            ".json", [](const AssetRequest& r) -> std::shared_ptr<const Sprite> {
                std::string text;
                // ReadText has already logged the failure, so the loader only has to return null.
                if (!ReadText(r.file, text, "Sprite")) return nullptr;
                return Sprite::Parse(text, r.path,
                                     std::filesystem::path(r.file).parent_path().string());
            });
        Resources::RegisterLoader<Sprite>(
            ".png", [](const AssetRequest& r) -> std::shared_ptr<const Sprite> {
                // A bare image: all of it at 100 pixels per unit, pivot in the centre.
                return Sprite::FromTexture(Texture::FromFile(r.file), 100, {0.5f, 0.5f}, nullptr,
                                           {}, r.path);
            });
        Resources::RegisterLoader<Material>(
            ".json", [](const AssetRequest& r) -> std::shared_ptr<const Material> {
                std::string text;
                if (!ReadText(r.file, text, "Material")) return nullptr;
                return Material::Parse(text, r.path,
                                       std::filesystem::path(r.file).parent_path().string());
            });
        Resources::RegisterLoader<SpriteShapeProfile>(
            ".json", [](const AssetRequest& r) -> std::shared_ptr<const SpriteShapeProfile> {
                std::string text;
                if (!ReadText(r.file, text, "Sprite shape profile")) return nullptr;
                return SpriteShapeProfile::Parse(
                    text, r.path, std::filesystem::path(r.file).parent_path().string());
            });
        return true;
    }();
    (void)done;
}

std::string RenderAssets::Resolve(const std::string& path, const char* extension) {
    if (path.empty()) return {};
    std::string full = Resources::FullPath(path);
    // The content root wins over the path as given, which is tried next as an absolute path or one
    // relative to the working directory.
    if (IsFile(full)) return full;
    if (IsFile(path)) return path;
    std::string ext = extension ? extension : "";
    // The extension is added to the content-root form only, and only when the path has none: with
    // ".json", "ui/button" tries "ui/button.json" under the root, while "ui/button.v2" already
    // counts as having ".v2".
    if (!ext.empty() && std::filesystem::path(path).extension().empty() && IsFile(full + ext))
        return full + ext;
    return {};
}

std::string RenderAssets::ResolveBeside(const std::string& folder, const std::string& image) {
    if (image.empty()) return {};
    if (!folder.empty()) {
        std::string beside = folder + "/" + image;
        if (IsFile(beside)) return beside;
    }
    // No extension is passed on, so the image name must carry its own.
    return Resolve(image);
}

bool RenderAssets::ReadText(const std::string& file, std::string& text, const char* what) {
    auto read = ReadFileText(file);
    if (!read) {
        Log::Error(what, ": cannot read \"", file, "\"");
        return false;
    }
    // Reached only on success; after a failure the caller's text keeps its old contents.
    text = std::move(*read);
    return true;
}

} // namespace engine
