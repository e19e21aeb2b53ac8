/*
 * Finds, loads and shares content assets of any type, keyed by C++ type and normalised path. One
 * mutex guards the shared state: a load copies what it needs under the lock, runs its loader
 * unlocked, then locks again to store the result. That lets a loader ask for further assets, and a
 * per-thread list of loads in progress stops it from asking for itself. Misses are stored like
 * assets, so a repeated request does not touch the disk.
 */
#include "engine/content/Resources.h"
#include "engine/core/detail/FileText.h"

#include "engine/content/PrefabData.h"
#include "engine/content/detail/ContentContext.h"
#include "engine/content/detail/PrefabLoader.h"
#include "engine/content/detail/TiledMapLoader.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
using Key = std::pair<std::type_index, std::string>;

struct LoaderEntry {
    std::string extension;
    std::function<std::shared_ptr<const void>(const AssetRequest&)> load;
};

struct State {
    std::mutex mutex;
    std::string root = "content";
    std::map<std::type_index, std::vector<LoaderEntry>> loaders;
    std::map<Key, std::shared_ptr<const void>> cache; // a null asset is a remembered miss
    // Keyed by address and holding nothing alive. UnloadUnused drops an entry with the asset's
    // last cache entry, since a later asset could get the same address.
    std::unordered_map<const void*, std::string> paths;
    std::map<std::type_index, std::string> typeNames;
    uint64_t madeUp = 0;

    State() {
        // The order decides: with both Door.json and Door.tmj on disk, asking for "Door" gives the
        // .json.
        auto& prefab = loaders[std::type_index(typeid(PrefabData))];
        prefab.push_back({".json", [](const AssetRequest& r) {
                              return std::shared_ptr<const void>(
                                  PrefabLoader::FromFile(r.file, r.path));
                          }});
        prefab.push_back({".tmj", [](const AssetRequest& r) {
                              return std::shared_ptr<const void>(
                                  TiledMapLoader::FromFile(r.file, r.path));
                          }});
        typeNames[std::type_index(typeid(PrefabData))] = "prefab or scene";
    }
};

State& TheState() {
    static State state;
    return state;
}

// The assets this thread is loading right now: a prefab that nests itself, directly or through
// others, must stop instead of recursing for ever.
thread_local std::vector<Key> loading;

std::string Lower(std::string s) {
    // std::tolower needs a value in the range of unsigned char; a plain char may be negative for
    // non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// ".json" for "a/b.json"; empty when the last name has no dot.
std::string ExtensionOf(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
        dot + 1 == path.size())
        return {};
    return Lower(path.substr(dot));
}

bool IsFile(const std::string& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

std::string FullPathIn(const std::string& root, const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    if (root.empty()) return path;
    return root.back() == '/' ? root + path : root + "/" + path;
}
} // namespace

void Resources::SetRoot(const std::string& directory) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.root = directory;
    s.cache.clear();
    s.paths.clear();
}

std::string Resources::Root() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.root;
}

std::string Resources::FullPath(const std::string& path) {
    // Root() takes the mutex itself, and std::mutex is not recursive, so this must not be called
    // with the lock held.
    return FullPathIn(Root(), NormalizePath(path));
}

std::string Resources::NormalizePath(std::string_view path) {
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    bool absolute = !text.empty() && text[0] == '/';
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, '/');) {
        if (part.empty() || part == ".") continue;
        // A ".." removes the folder before it, and is kept when there is none left: "a/../../b"
        // becomes "../b".
        if (part == ".." && !parts.empty() && parts.back() != "..")
            parts.pop_back();
        else
            parts.push_back(part);
    }
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) result += '/';
        result += parts[i];
    }
    return result;
}

std::shared_ptr<const PrefabData> Resources::LoadPrefab(const std::string& path) {
    return Load<PrefabData>(path);
}

void Resources::RegisterErased(const std::type_info& type, const std::string& extension,
                               ErasedLoader loader) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Replacing an entry keeps its place in the order of trial. The cache is left alone, so a path
    // already asked for keeps its result, even a miss.
    auto& list = s.loaders[std::type_index(type)];
    std::string ext = Lower(extension);
    for (LoaderEntry& entry : list)
        if (entry.extension == ext) {
            entry.load = std::move(loader);
            return;
        }
    list.push_back({ext, std::move(loader)});
}

std::shared_ptr<const void> Resources::LoadErased(const std::type_info& type,
                                                  const std::string& asked) {
    State& s = TheState();
    std::string path = NormalizePath(asked);
    if (path.empty()) {
        Log::Error(ContentContext::Prefix(), "Resources: an empty path names no ",
                   detail::DemangledName(type));
        return nullptr;
    }
    Key key{std::type_index(type), path};
    std::string typeName;
    std::vector<LoaderEntry> loaders;
    std::string root;
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
        // Copied because another thread may register a loader while this load runs; `chosen` below
        // points into the copy.
        loaders = s.loaders[key.first];
        root = s.root;
        auto name = s.typeNames.find(key.first);
        typeName = name != s.typeNames.end() ? name->second : detail::DemangledName(type);
    }
    // The inner null is not cached, as it would take the place of the outer load's asset, which is
    // stored later with emplace.
    if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
        Log::Error(ContentContext::Prefix(), "Resources: ", path,
                   " contains itself; the inner copy is left out");
        return nullptr;
    }

    // Which loader, and for which file: the path's own extension, else each registered one
    // added in turn, else the loaders that make assets from a bare name.
    const LoaderEntry* chosen = nullptr;
    AssetRequest request;
    std::vector<std::string> tried{path};
    std::string ext = ExtensionOf(path);
    // Only a registered extension counts: for a prefab, "Level 1.5" ends in ".5", so the search
    // goes on to "Level 1.5.json".
    bool ownExtension =
        !ext.empty() && std::any_of(loaders.begin(), loaders.end(),
                                    [&](const LoaderEntry& e) { return e.extension == ext; });
    if (ownExtension) {
        for (const LoaderEntry& entry : loaders)
            if (entry.extension == ext && IsFile(FullPathIn(root, path))) {
                chosen = &entry;
                request = {path, FullPathIn(root, path)};
                break;
            }
    } else {
        for (const LoaderEntry& entry : loaders) {
            if (entry.extension.empty()) continue;
            std::string candidate = path + entry.extension;
            tried.push_back(candidate);
            if (IsFile(FullPathIn(root, candidate))) {
                chosen = &entry;
                request = {candidate, FullPathIn(root, candidate)};
                break;
            }
        }
    }
    // Asked for as "Door" and found as Door.json, a load is listed under the file's name. A nested
    // "Door" then passes the first check and is caught by the one below, while a nested
    // "Door.json" is caught by the first.
    Key fileKey{key.first, request.path};
    if (chosen && request.path != path) {
        if (std::find(loading.begin(), loading.end(), fileKey) != loading.end()) {
            Log::Error(ContentContext::Prefix(), "Resources: ", path,
                       " contains itself; the inner copy is left out");
            return nullptr;
        }
    }

    std::shared_ptr<const void> asset;
    bool found = chosen != nullptr;
    auto run = [&](const LoaderEntry& entry, const AssetRequest& r) {
        loading.push_back(r.path.empty() || r.path == path ? key : fileKey);
        // An exception from the loader ends here as a null asset, so the pop below still runs and
        // the list of loads in progress stays balanced.
        try {
            asset = entry.load(r);
        } catch (const std::exception& e) {
            Log::Error(ContentContext::Prefix(), "Resources: loading ", r.path,
                       " failed: ", e.what());
        } catch (...) {
            Log::Error(ContentContext::Prefix(), "Resources: loading ", r.path, " failed");
        }
        loading.pop_back();
    };
    if (chosen && request.path != path) {
        // Asked before by its full name: the same asset.
        std::lock_guard lock(s.mutex);
        if (auto it = s.cache.find(fileKey); it != s.cache.end() && it->second) {
            s.cache.emplace(key, it->second);
            return it->second;
        }
    }
    if (chosen) {
        run(*chosen, request);
    } else {
        // RegisterErased keeps one loader per extension, so at most one runs here, with an empty
        // `file`. A null from it leaves `found` false, and the miss is logged.
        for (const LoaderEntry& entry : loaders) {
            if (!entry.extension.empty()) continue;
            run(entry, {path, ""});
            if (asset) {
                found = true;
                break;
            }
        }
    }
    // A loader that found its file but not an asset in it has said why already.
    if (!found) {
        std::string looked;
        // The first entry is the path itself, already named: asking for "Door" logs "no prefab or
        // scene at Door (nor Door.json, Door.tmj)".
        for (size_t i = 1; i < tried.size(); ++i)
            looked += (i > 1 ? ", " : "") + tried[i];
        Log::Error(ContentContext::Prefix(), "Resources: no ", typeName, " at ", path,
                   looked.empty() ? "" : " (nor ", looked, looked.empty() ? "" : ")",
                   "; left empty");
    }

    std::lock_guard lock(s.mutex);
    auto [it, inserted] = s.cache.emplace(key, asset);
    if (!inserted) return it->second; // another thread was quicker: share its copy
    if (asset) {
        // The path kept is the file's, with its extension. The asset is cached under that name
        // too, so "Door" and "Door.json" share one copy.
        s.paths.emplace(asset.get(), request.path.empty() ? path : request.path);
        if (request.path != path && !request.path.empty()) s.cache.emplace(fileKey, asset);
    }
    return asset;
}

// Unlike a load, this overwrites what the path held, a remembered miss included. The address is
// recorded first because the move empties `asset`.
void Resources::AddErased(const std::type_info& type, const std::string& path,
                          std::shared_ptr<const void> asset) {
    State& s = TheState();
    std::string p = NormalizePath(path);
    std::lock_guard lock(s.mutex);
    if (asset) s.paths[asset.get()] = p;
    s.cache[{std::type_index(type), p}] = std::move(asset);
}

std::string Resources::PathOfErased(const std::type_info& type,
                                    const std::shared_ptr<const void>& asset) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (auto it = s.paths.find(asset.get()); it != s.paths.end()) return it->second;
    // The made-up path goes into the cache as well, so Load finds this very asset by it. Clear
    // does not reset the counter, so later paths get new numbers.
    std::string path = "memory/" + detail::DemangledName(type) + "/" + std::to_string(++s.madeUp);
    s.paths.emplace(asset.get(), path);
    s.cache[{std::type_index(type), path}] = asset;
    return path;
}

void Resources::SetTypeNameErased(const std::type_info& type, const std::string& name) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.typeNames[std::type_index(type)] = name;
}

bool Resources::ReadText(const std::string& path, std::string& out) {
    std::string p = NormalizePath(path);
    auto text = ReadFileText(FullPath(p));
    if (!text) {
        Log::Error(ContentContext::Prefix(), "Resources: no file at ", p);
        return false;
    }
    out = std::move(*text);
    return true;
}

void Resources::UnloadUnused() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // An asset may sit under two keys (asked with and without its extension).
    std::unordered_map<const void*, long> entries;
    // An asset is unused when its only owners are its cache entries. With "Door" and "Door.json"
    // on one asset, both counts are 2 and both entries go; one outside holder makes use_count 3
    // and both stay.
    for (auto& [key, asset] : s.cache)
        if (asset) ++entries[asset.get()];
    for (auto it = s.cache.begin(); it != s.cache.end();) {
        const auto& asset = it->second;
        if (!asset || asset.use_count() <= entries[asset.get()]) {
            // Erased entries leave the count, which keeps it level with use_count for the asset's
            // second key. The path goes before the erase below, because `asset` is a reference
            // into that entry.
            if (asset && --entries[asset.get()] == 0) s.paths.erase(asset.get());
            it = s.cache.erase(it);
        } else {
            ++it;
        }
    }
}

void Resources::Clear() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Holders keep their assets, but a later load makes a new copy, and PathOf for an old one then
    // gives a made-up path.
    s.cache.clear();
    s.paths.clear();
}

size_t Resources::CachedCount() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Counts entries, not assets: one cached with and without its extension counts twice.
    return size_t(std::count_if(s.cache.begin(), s.cache.end(),
                                [](const auto& entry) { return entry.second != nullptr; }));
}

} // namespace engine
