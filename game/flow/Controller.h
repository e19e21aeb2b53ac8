#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "game/base/ChallengeUnlock.h"
#include "game/base/DeveloperSwitches.h"
#include "game/base/GameMode.h"
#include "game/base/ModeTitles.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class AdPanel;

// The game director of the main scene: first-launch migrations and launch counting, the home
// screen once the scene is ready, which levels each mode offers, and the start of a level
// asked for from a menu.
class Controller : public engine::Component, public engine::FirstWinsSingleton<Controller> {
public:
    // Developer switches count only in developer builds (DeveloperSwitches::allowed).
    static constexpr bool kDeveloperSwitchesAllowed = DeveloperSwitches::allowed;

    engine::Ref<engine::GameObject> loadingObj;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<AdPanel> adPanel;
    bool isTest = false;
    bool testLevel = false;
    bool testAD = false;
    int backHomeCount = 0;
    int iqPack = 0;
    std::vector<int> iqUnlockLevel{150, 200, 250, 999};

    // The panels read them as ModeTitles::names.
    static inline std::array<std::string, kGameModeCount>& MODE_NAMES = ModeTitles::names;
    static constexpr int kUnlockColumns = ChallengeUnlock::kColumns;
    // One row per challenge mode, Dungeon to Goblin: the Block progress past which each next
    // five levels open; 9999: never.
    static constexpr const auto& levelChallengeUnlock = ChallengeUnlock::table;

    static void Describe(engine::ComponentTypeBuilder<Controller>& b);

    void Awake() override;
    void OnDestroy() override;

    static int GetTotalLevel(GameMode mode = GameMode::Block);
    static int GetMaxNormalLevel();
    // Levels a challenge mode (Dungeon to Goblin) offers at the current Block progress; a mode
    // without a row in the unlock table offers all its levels.
    static int GetMaxLevel(GameMode mode);
    static int IsAtUnlockLevel(int currentLevel, bool& isFirst, int& index);

    // A challenge level the Block progress has not opened yet is not started: the lock
    // message, or the challenge-finished panel once its open levels are all played.
    void PlayChallenge(int level, GameMode mode);
    // Plays IQ pack `pack` (0 to 3) from the player's place in it, once Block progress has
    // unlocked it; otherwise the message says when it unlocks.
    void PlayIQPack(int pack);
    // Ignored while a level start asked for earlier is still waiting.
    void PrepareLevel(int level, GameMode mode);
    bool IsPreparing() const { return isPreparing; }
    void SetUp() { SetUpHome(); }
    void SetUpHome();
    void ShowLoading();
    void QuickSkip();
    void OnLanguageChanged();

private:
    void ShowChallengeLocked(GameMode mode);
    engine::Sequence DelaySetUp();
    engine::Sequence DoPrepareLevel(int level, GameMode mode);
    engine::Sequence DoShowLoading();
    void CountLaunch();

    bool isPreparing = false;
    // The player has been told that progress is not being saved (once a session).
    bool toldNotSaving = false;
    // The language-changed subscription of the mode names; 0: none.
    int languageToken = 0;
};

} // namespace game
