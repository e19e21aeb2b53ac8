#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/base/GameMode.h"
#include "game/base/LevelCount.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct PrefabData;
}

namespace game {

class LevelMap;

// Loads the level asset of a (mode, level) under itself and keeps it as the one loaded level.
// Starting the same level again reuses it: its map re-clones the layout from the template
// kept in memory, without touching the asset store.
class LevelManager : public engine::Component,
                     public engine::FirstWinsSingleton<LevelManager>,
                     public LevelCount {
public:
    engine::Ref<LevelMap> selectedLevelMap;
    int currentLevel = 0;
    int currentMode = -1;
    // Level counts by mode number.
    std::vector<int> totalLevels{275, 70, 70, 60, 60};
    bool isInit = false;

    static void Describe(engine::ComponentTypeBuilder<LevelManager>& b);

    void Awake() override;
    void OnDestroy() override;

    // The mode's level count; 0, logged, for a mode with no entry.
    int GetTotalLevel(int mode = 0) const;
    // Makes the level the loaded, shown one. False, with the manager cleared, when neither its
    // asset nor (for a variant) the plain one exists or the asset has no level map.
    bool SetUp(int level, GameMode mode);
    void Clear();
    void Init() { isInit = true; }

    int CountOf(GameMode mode) const override { return GetTotalLevel(static_cast<int>(mode)); }

    // "levels/<Mode>/Level <n>", with "_new" for levels 2 to 6 of the variant group.
    static std::string GetLevelPath(int level, GameMode mode);
    // The plain path of the level (no variant).
    static std::string GetPlainLevelPath(int level, GameMode mode);
    // The Block file that plays as level `level`: the variant group plays the first ladder
    // before the lever, so levels 3 and 6 and levels 4 and 5 trade files. The player's progress
    // stays with the number played.
    static int LevelFileNumber(int level, GameMode mode);

private:
    // The path to load: the variant's if its file exists, else the plain one of the file that
    // plays as that level.
    static std::string ResolveLevelPath(int level, GameMode mode);

    // Held while the level is loaded, so collecting unused assets never drops it.
    std::shared_ptr<const engine::PrefabData> loadedLevel;
};

} // namespace game
