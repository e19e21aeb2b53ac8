#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "game/base/GameMode.h"

namespace engine {
class ParticleSystem;
}

namespace engine {
class Transform;
}

namespace game {

class LevelManager;

// The level director on the main scene: owns the current level's identity, sets a level up
// and carries every way a level ends (win, loss, retry, skip, home).
class GameController : public engine::Component, public engine::FirstWinsSingleton<GameController> {
public:
    engine::Ref<LevelManager> levelManager;
    // The instance mirrors these two into LevelInPlay for gameplay and the panels; whether the
    // player plays random levels is LevelInPlay::isRandom.
    int currentLevel = 1;
    GameMode currentMode = GameMode::Block;
    int currentEarnedCoin = 0;
    int currentEarnedGem = 0;
    bool isInstantWin = false;
    bool isLevelDone = false;
    bool isReplayLevel = false;
    // Ambient particles of the levels, running unless low-effects mode is on.
    engine::Ref<engine::ParticleSystem> ps;
    // The settings' low-effects switch (an editor setting) until the settings panel holds it.
    bool isLowSettings = false;

    static void Describe(engine::ComponentTypeBuilder<GameController>& b);

    void Awake() override;
    void OnDestroy() override;

    void Init();
    // Sets isLevelDone, and for the instance LevelInPlay::isDone, which gameplay reads.
    void SetLevelDone(bool done);
    // Starts (or restarts) a level; the last two arguments have no effect.
    void SetUp(int level, GameMode mode, bool isFromMenu = false, bool delay = false);
    // Resets the attempt and loads the level; a level that cannot be loaded brings the home
    // screen back with the coming-soon message.
    void PrepareLevel(int level, GameMode mode);
    // The level is won: a first clear moves the mode's progress on.
    void FinishLevel();
    // The level is lost through the level map's loss path.
    void GameOver();
    // The player gave up with no heart left.
    void Lose();
    void LevelFail();
    void Retry();
    // After a result panel: the next level, a replay, or, past the mode's last level, the
    // endless-finish panel and home.
    void NextLevel();
    // Developer jump to the next level, no bookkeeping.
    void QuickSkip();
    // The skip-level reward: counts the level as cleared and moves on.
    void QuickSkip2();
    void ToHome();
    // Plays on with the first Block level not cleared yet; without a heart (or a level), home.
    void PlayNormalLevel();
    // Credits what the level earned and not credited yet (a result whose end was skipped).
    void CreditEarned();
    // The result panel credited the earnings itself.
    void ForgetEarned() { ClearEarned(); }
    void Close();
    void ToLevelMenu();
    void Clear();
    void ActiveUI();
    // Zooms the camera in close on a level object (size 2.5, aimed just below it).
    void ZoomInCharacter(engine::Transform* t);
    // Ambient particles follow the low-effects setting.
    void OnChanged();

private:
    void ClearEarned() { currentEarnedCoin = currentEarnedGem = 0; }
    // The on-screen controls for a level just loaded: shown only where it has heroes, with
    // the first-play tutorials of the move and zoom buttons; a level without heroes gets the
    // still view of a choice level instead.
    void SetUpControls(int level);
    void DisableControls();
    // Leaving level 1 before ever clearing it shows its tutorials again next time.
    void ResetFirstLevelTutorial();
    // Deactivates the level map and unloads it (ToHome, Close, Lose).
    void UnloadLevel();
    // Closes the continue offer without answering it (the level is left or restarted).
    void DismissContinueOffer();
    // Stats of this level and the next after a clear.
    void WriteClearStats(int star);
    // Past the mode's last level: the endless-finish panel and the home screen.
    void ShowEndlessFinish();
    // After Block level 10 while the player has not rated: the rate panel, then level 11.
    engine::Sequence DoShowRate();
    // Stops the ambient particles (leaving a level); with low effects they are stopped already.
    void StopAmbientParticles();
};

} // namespace game
