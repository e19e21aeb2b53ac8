/*
 * Turns a level number and mode into a content path, loads that prefab and keeps its map as the
 * single loaded level. SetUp either reuses the current map or clears it, resolves a path, builds
 * the prefab and only then records the new state, so a failed load leaves the manager empty. Of
 * several managers, only the claimed instance publishes its map through LevelMap::loaded.
 */
#include "game/flow/LevelManager.h"

#include "engine/content/PrefabInstantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/level/LevelMap.h"

#include <filesystem>

namespace game {

namespace {
// Whether a content path names a level file, as the asset store would find it, without
// loading it (a missing variant is normal, not an error to log).
bool LevelFileExists(const std::string& path) {
    // With an error code passed in, a failing file query counts as not found instead of throwing.
    // The empty extension tries the path exactly as given.
    std::error_code error;
    for (const char* ext : {".json", ".tmj", ""})
        if (std::filesystem::is_regular_file(engine::Resources::FullPath(path + ext), error))
            return true;
    return false;
}
} // namespace

void LevelManager::Describe(engine::ComponentTypeBuilder<LevelManager>& b) {
    ENGINE_FIELDS(b, totalLevels);
    ENGINE_METHODS(b, Clear);
}

void LevelManager::Awake() {
    if (ClaimInstance(this)) Serve(this);
}

void LevelManager::OnDestroy() {
    ReleaseInstance(this);
}

int LevelManager::GetTotalLevel(int mode) const {
    if (mode < 0 || mode >= int(totalLevels.size())) {
        engine::Log::Error("LEVEL MANAGER: no level count for mode ", mode);
        return 0;
    }
    return totalLevels[size_t(mode)];
}

std::string LevelManager::GetPlainLevelPath(int level, GameMode mode) {
    return std::string("levels/") + GameModeName(mode) + "/Level " + std::to_string(level);
}

std::string LevelManager::GetLevelPath(int level, GameMode mode) {
    std::string path = GetPlainLevelPath(level, mode);
    // The mode is not looked at here, so the path may name a file that does not exist;
    // ResolveLevelPath checks before using it.
    if (engine::Prefs::GetInt("LevelABTest", 0) == 1 && level >= 2 && level <= 6) path += "_new";
    return path;
}

int LevelManager::LevelFileNumber(int level, GameMode mode) {
    // The trade is its own inverse: 3 gives 6 and 6 gives 3, so no two levels share a file.
    if (mode != GameMode::Block || engine::Prefs::GetInt("LevelABTest", 0) != 1) return level;
    switch (level) {
    case 3:
        return 6;
    case 4:
        return 5;
    case 5:
        return 4;
    case 6:
        return 3;
    default:
        return level;
    }
}

std::string LevelManager::ResolveLevelPath(int level, GameMode mode) {
    std::string path = GetLevelPath(level, mode);
    std::string own = GetPlainLevelPath(level, mode);
    std::string plain = GetPlainLevelPath(LevelFileNumber(level, mode), mode);
    // For Block level 3 in the variant group this tries "Level 3_new", then the traded "Level 6",
    // and with neither there falls back to "Level 3". Outside the group all three paths are equal,
    // so the plain one is returned without touching the disk.
    if (path != own && LevelFileExists(path)) return path;
    if (plain != own && !LevelFileExists(plain)) {
        engine::Log::Warning("LEVEL MANAGER: no ", plain, " to play as level ", level, "; playing ",
                             own);
        return own;
    }
    if (path != own && path != plain) engine::Log::Debug("LEVEL MANAGER: playing ", plain);
    return plain;
}

bool LevelManager::SetUp(int level, GameMode mode) {
    engine::Log::Debug("LEVEL MANAGER: ", level, " ", static_cast<int>(mode));
    LevelMap* map = selectedLevelMap.Get();
    // Both mode and level must match, since the same number names a different level in another
    // mode.
    if (map && static_cast<int>(mode) == currentMode && level == currentLevel) {
        map->SetUp(level);
        map->Show();
        return true;
    }
    // From here on the old level is gone, even if the load below fails.
    Clear();

    std::string path = ResolveLevelPath(level, mode);
    std::shared_ptr<const engine::PrefabData> data = engine::Resources::LoadPrefab(path);
    if (!data) {
        engine::Log::Error("LEVEL MANAGER: no level at ", path);
        return false;
    }
    // Built off the scene, so the map can hide its template before anything in it wakes.
    engine::GameObject* root = engine::InstantiateDetached(*data);
    if (!root) return false;
    map = root->GetComponent<LevelMap>();
    if (map) map->Init();
    root->transform->SetParent(transform, false);
    if (!map) {
        engine::Log::Error("LEVEL MANAGER: ", path, " has no level map on its root");
        // Not recorded anywhere yet, so Clear could not find this object later; it has to be
        // destroyed here.
        engine::Destroy(root);
        return false;
    }
    selectedLevelMap = map;
    if (IsInstance(this)) LevelMap::loaded = map;
    loadedLevel = std::move(data);
    currentLevel = level;
    currentMode = static_cast<int>(mode);
    map->SetUp(level);
    map->Show();
    return true;
}

void LevelManager::Clear() {
    if (LevelMap* map = selectedLevelMap.Get()) engine::Destroy(map->gameObject);
    selectedLevelMap.Reset();
    // Another manager must not wipe the map that the instance has published.
    if (IsInstance(this)) LevelMap::loaded.Reset();
    loadedLevel.reset();
    currentLevel = 9999;
    currentMode = 0;
}

} // namespace game
