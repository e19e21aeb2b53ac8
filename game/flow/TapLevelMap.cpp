/*
 * Runs one attempt at a level: SetUp rebuilds the layout from the template and resets the
 * counters, then Check counts correct taps towards Finish, while Lose ends the attempt at once.
 * Both endings set isFinished and start a delayed sequence that reports to the GameController.
 * That flag lets only the first ending of an attempt count, and SetUp clears it again.
 */
#include "game/flow/TapLevelMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/economy/HeartManager.h"
#include "game/flow/GameController.h"
#include "game/player/HandTut.h"
#include "game/player/PlayerManager.h"

#include <algorithm>

namespace game {

void TapLevelMap::Describe(engine::ComponentTypeBuilder<TapLevelMap>& b) {
    b.Inherit<LevelMap>();
    ENGINE_FIELDS(b, enemyCount, tutObj);
    ENGINE_METHODS(b, HideLevel);
}

void TapLevelMap::Clean() {
    // Removes what the last attempt built. The template is left alone, as the next layout comes
    // from it.
    if (auto* old = content.Get()) engine::Destroy(old);
    if (auto* old = dynamicContent.Get()) engine::Destroy(old);
    if (auto* old = cloneMap.Get()) engine::Destroy(old);
    content.Reset();
    cloneMap.Reset();
    isAttached = false;
    cleaning = true;
}

void TapLevelMap::SetUp(int) {
    // A win or loss still pending from the attempt before must not end this one.
    StopAllSequences();
    Clean();
    totalEnemyKilled = 0;
    // Must come before Attach, which is handed the template. Only the first call takes it, so
    // LevelManager calling Init earlier does no harm.
    Init();
    Attach(tempMap.Get());
    isFinished = false;
    isCollectedCard = false;
    Show();
    // A hand left pointing from the attempt before would point at a fresh copy's target.
    if (HandTut* hand = HandTut::Instance.Get()) hand->Hide();
    if (auto* tut = tutObj.Get()) tut->SetActive(true);
}

void TapLevelMap::Attach(engine::GameObject* layout) {
    LevelMap::Attach(layout);
}

void TapLevelMap::Init() {
    if (!isInit) {
        isInit = true;
        TakeTemplate();
    }
}

void TapLevelMap::Check() {
    if (isFinished) return;
    // With enemyCount 3, the third call wins; calls after that stop at the check above.
    ++totalEnemyKilled;
    if (totalEnemyKilled >= enemyCount) Finish();
}

void TapLevelMap::Finish() {
    if (isFinished) return;
    // Set before the sequence starts, so a tap during its delay cannot end the attempt a second
    // time.
    isFinished = true;
    StartSequence(DoFinish());
}

void TapLevelMap::Lose() {
    if (isFinished) return;
    isFinished = true;
    // Paid right away rather than after the delay in DoLose: a restart stops that sequence, and
    // the heart would then go unspent.
    SpendHeart();
    StartSequence(DoLose());
}

engine::Sequence TapLevelMap::DoFinish() {
    co_await engine::WaitSeconds(0.2f);
    // Every win cheers: heroes home at their doors as well as a prison opened.
    if (auto* roster = PlayerManager::Instance.Get()) roster->Joy();
    float timer = 1;
    for (;;) {
        co_await engine::NextFrame();
        timer -= engine::Time::DeltaTime();
        GameController* controller = GameController::Instance.Get();
        if (!controller) {
            engine::Log::Warning("TapLevelMap ", gameObject->name, ": won, but no game controller");
            co_return;
        }
        // The result is due after 0.2 seconds plus up to one more; isInstantWin cuts that second
        // short.
        if (controller->isInstantWin || timer <= 0) {
            controller->FinishLevel();
            controller->isInstantWin = false;
            co_return;
        }
    }
}

engine::Sequence TapLevelMap::DoLose() {
    co_await engine::WaitSeconds(1);
    GameController* controller = GameController::Instance.Get();
    if (!controller) {
        engine::Log::Warning("TapLevelMap ", gameObject->name, ": lost, but no game controller");
        co_return;
    }
    if (controller->isInstantWin)
        controller->FinishLevel();
    else
        controller->GameOver();
    // Cleared after either outcome so that it decides one result and does not carry over to the
    // next level.
    controller->isInstantWin = false;
}

void TapLevelMap::SpendHeart() {
    // Stored hearts of 5 become 4 in the fallback below; 1, a missing key or a negative value all
    // end as 0.
    if (HeartManager* wallet = HeartManager::Instance.Get()) return wallet->UseHeart();
    // A scene without the wallet: its key and clamp, written at once as it would.
    int hearts = std::max(0, engine::Prefs::GetInt("Heart", 1));
    engine::Prefs::SetInt("Heart", std::max(0, hearts - 1));
}

void TapLevelMap::HideLevel() {
    if (auto* old = content.Get()) engine::Destroy(old);
    content.Reset();
    gameObject->SetActive(false);
}

} // namespace game
