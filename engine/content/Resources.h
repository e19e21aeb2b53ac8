#pragma once

#include "engine/core/Value.h"
#include "engine/core/ValueTraits.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

struct PrefabData;

// What a loader is asked for: the content path (relative to the content root, normalised, with
// the extension that matched) and the file on disk. `file` is empty for a loader registered
// without an extension (assets made from their name, such as synthesized sounds).
struct AssetRequest {
    std::string path;
    std::string file;
};

// Assets by path relative to the content root ("prefabs/Door.json", "levels/Block/Level 12"),
// loaded once and then shared from the cache: a retry instantiates from memory and never reads
// a file again. A path without an extension tries each extension registered for the type, in
// the order the loaders were registered. Asset types of other folders (sprites, clips, fonts)
// register their loaders once at start-up. Safe to call from a loading thread.
//
// A path that names no asset logs one line (with the content place being loaded, see
// ContentContext) and gives null; the miss is remembered too, so it is not logged again.
class Resources {
public:
    template <typename T>
    using Loader = std::function<std::shared_ptr<const T>(const AssetRequest&)>;

    // Where content paths start; clears the cache, whose paths meant other files.
    static void SetRoot(const std::string& directory);
    static std::string Root();
    // The file on disk for a content path (absolute paths are kept as they are).
    static std::string FullPath(const std::string& path);
    // "a/./b/../c.json" -> "a/c.json"; backslashes become slashes.
    static std::string NormalizePath(std::string_view path);

    // Prefabs and scenes: .json (our format) and .tmj (Tiled maps).
    static std::shared_ptr<const PrefabData> LoadPrefab(const std::string& path);

    // `extension` with its dot (".png"), or empty for a loader asked with the bare path when no
    // file matches. A second loader for the same type and extension replaces the first.
    template <typename T>
    static void RegisterLoader(const std::string& extension, Loader<T> loader) {
        RegisterErased(typeid(T), extension,
                       [loader = std::move(loader)](const AssetRequest& request) {
                           return std::shared_ptr<const void>(loader(request));
                       });
    }

    template <typename T> static std::shared_ptr<const T> Load(const std::string& path) {
        return std::static_pointer_cast<const T>(LoadErased(typeid(T), path));
    }

    // Puts an asset made by code under a path, so content and clones can name it.
    template <typename T> static void Add(const std::string& path, std::shared_ptr<const T> asset) {
        AddErased(typeid(T), path, std::move(asset));
    }

    // The path an asset is cached under. An asset made by code and never added gets a made-up
    // path, so that a clone of a component holding it shares the same asset.
    template <typename T> static std::string PathOf(const std::shared_ptr<const T>& asset) {
        return PathOfErased(typeid(T), asset);
    }

    // How log lines name the type ("sprite"); its C++ name by default.
    template <typename T> static void SetTypeName(const std::string& name) {
        SetTypeNameErased(typeid(T), name);
    }

    // Reads a content file as text (tables, vocabularies); false, with a log line, when missing.
    static bool ReadText(const std::string& path, std::string& out);

    // Drops the assets nothing else holds ("collect garbage"), and remembered misses.
    static void UnloadUnused();
    // Forgets every cached asset; the loaders stay.
    static void Clear();
    static size_t CachedCount();

private:
    using ErasedLoader = std::function<std::shared_ptr<const void>(const AssetRequest&)>;
    static void RegisterErased(const std::type_info& type, const std::string& extension,
                               ErasedLoader loader);
    static std::shared_ptr<const void> LoadErased(const std::type_info& type,
                                                  const std::string& path);
    static void AddErased(const std::type_info& type, const std::string& path,
                          std::shared_ptr<const void> asset);
    static void SetTypeNameErased(const std::type_info& type, const std::string& name);
    static std::string PathOfErased(const std::type_info& type,
                                    const std::shared_ptr<const void>& asset);
};

// A component field holding an asset is set from content by the asset's path ("sprites/Door"),
// and copied by path when cloned. An empty path or none leaves it empty; a path that names no
// asset is logged by Resources and leaves it empty too (the field is not refused).
template <typename T> struct ValueTraits<std::shared_ptr<const T>> {
    static Value ToValue(const std::shared_ptr<const T>& v) {
        if (!v) return Value();
        return Resources::PathOf<T>(v);
    }
    static bool FromValue(const Value& v, std::shared_ptr<const T>& out) {
        if (v.IsNone()) return out = nullptr, true;
        auto* path = v.As<std::string>();
        if (!path) return false;
        out = path->empty() ? nullptr : Resources::Load<T>(*path);
        return true;
    }
};

} // namespace engine
