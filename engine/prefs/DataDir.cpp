/*
 * Settles on one folder for the player's files and builds paths in it. A chosen folder wins over
 * the platform's, which is looked up once and kept; one mutex guards both. Paths already handed
 * out do not follow a later Set, so it belongs before the first use.
 */
#include "engine/prefs/DataDir.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <filesystem>
#include <mutex>

namespace engine {

namespace {

struct DataDirState {
    std::mutex mutex;
    std::string chosen;   // from Set
    std::string fallback; // found once, on first use
};

DataDirState& State() {
    static DataDirState state;
    return state;
}

std::string WithoutTrailingSlash(std::string path) {
    // Stops at one character so that the root "/" survives; "/saves//" becomes "/saves".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool Create(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path, ec)) {
        Log::Error("data dir: cannot create ", path, ": ",
                   ec ? ec.message() : std::string("not a folder"));
        return false;
    }
    return true;
}

// SDL creates the folder itself; it needs no SDL_Init.
std::string PlatformDir() {
    // The path is copied before SDL_free, as SDL's buffer belongs to the caller.
    if (char* sdlPath = SDL_GetPrefPath("TwinExit", "twinexit")) {
        std::string path = WithoutTrailingSlash(sdlPath);
        SDL_free(sdlPath);
        return path;
    }
    const std::string path = "./data";
    Log::Warning("data dir: the platform names no per-user folder (", SDL_GetError(), "); using ",
                 path);
    Create(path);
    return path;
}

} // namespace

bool DataDir::Set(const std::string& path) {
    DataDirState& s = State();
    std::lock_guard lock(s.mutex);
    s.chosen = path.empty() ? std::string() : WithoutTrailingSlash(path);
    // Clearing the choice creates nothing and counts as success.
    return s.chosen.empty() || Create(s.chosen);
}

std::string DataDir::Get() {
    DataDirState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.chosen.empty()) return s.chosen;
    if (s.fallback.empty()) s.fallback = PlatformDir();
    return s.fallback;
}

std::string DataDir::File(const std::string& name) {
    return Get() + "/" + name;
}

} // namespace engine
