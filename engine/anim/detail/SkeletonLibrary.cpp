/*
 * Loads skeletons through the shared content store: Load makes sure a ".json" loader is
 * registered, then asks Resources for the asset, and the loader reads the file's text and hands it
 * to SkeletonJson.
 */
#include "engine/anim/detail/SkeletonLibrary.h"
#include "engine/core/detail/FileText.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/detail/SkeletonJson.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace engine {

void SkeletonLibrary::RegisterLoader() {
    static std::once_flag once;
    // Runs on every Load, so repeated or concurrent calls must register only once; a thread
    // arriving during the first call waits until it is done.
    std::call_once(once, [] {
        Resources::SetTypeName<SkeletonData>("skeleton");
        Resources::RegisterLoader<SkeletonData>(
            ".json", [](const AssetRequest& request) -> std::shared_ptr<const SkeletonData> {
                auto text = ReadFileText(request.file);
                if (!text) {
                    // A failed parse also gives null, so only the log tells the two apart.
                    Log::Error("Skeleton ", request.path, ": cannot read ", request.file);
                    return nullptr;
                }
                // Images of the skeleton sit beside its file.
                return SkeletonJson::Parse(
                    *text, request.path,
                    std::filesystem::path(request.file).parent_path().string());
            });
    });
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Load(const std::string& path) {
    RegisterLoader();
    return Resources::Load<SkeletonData>(path);
}

} // namespace engine
