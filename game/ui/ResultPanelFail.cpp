/*
 * Fills in and runs the screen shown after a lost level, choosing its buttons by game mode and
 * heart count. SetUp must run first: it stores the level, rearms the two press flags and picks the
 * buttons. From there control leaves through the button methods, which close the panel and ask the
 * director to restart, skip, start or close a level. Ad rewards arrive later in callbacks, and a
 * gained heart leads to a restart after a short wait.
 */
#include "game/ui/ResultPanelFail.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/AskDirector.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelCount.h"
#include "game/base/LevelInPlay.h"
#include "game/base/ModeTitles.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/economy/HeartManager.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/HeroPose.h"
#include "game/ui/UiHooks.h"

#include <algorithm>

namespace game {

namespace {
// Seconds between gaining a heart and the restart that follows it.
constexpr float kRetryAfterHeart = 0.6f;

std::string LevelWord() {
    return UiHooks::Localize("/Common/LevelText");
}

// The live HeartManager count comes first; the saved count stands in when there is no manager.
int Hearts() {
    if (HeartManager* wallet = HeartManager::Instance.Get()) return wallet->GetHeart();
    return PrefInfo::GetHeart();
}
} // namespace

void ResultPanelFail::Describe(engine::ComponentTypeBuilder<ResultPanelFail>& b) {
    b.Inherit<Panel>();
    // The state that SetUp resets, level, canClick and canClickAd, is not listed here.
    ENGINE_FIELDS(b, levelText, congratText, challengeLevelText, modeLevelText, levelText2,
                  priceText, adBtn, liveBtn, skipBtn, retryBtn, playNormalBtn, normalObj,
                  challengeObj, heartBtnObj, icon, retrySmall, bgSprites, bgImage, heroAnim,
                  titleAnim, progressObj);
    ENGINE_METHODS(b, Retry, WatchAd, FreeGift, OnBuyHeart, RetryNoHeart, PlayNormalMode, Home);
}

void ResultPanelFail::PostInit() {
    ClaimInstance(this);
}

void ResultPanelFail::OnDestroy() {
    ReleaseInstance(this);
}

void ResultPanelFail::SetUp(int failedLevel) {
    level = failedLevel;
    GameMode mode = LevelInPlay::mode;
    bool block = mode == GameMode::Block;
    canClick = true;
    SetShown(progressObj, true);
    // A negative mode would turn into a huge index here, so the one upper-bound test before each
    // array lookup covers both ends.
    size_t modeIndex = size_t(static_cast<int>(mode));
    if (engine::Image* bg = bgImage.Get();
        bg && modeIndex < bgSprites.size() && bgSprites[modeIndex])
        bg->sprite = bgSprites[modeIndex];
    // Every button that depends on hearts or mode starts hidden, and the choice is made after
    // Active from the heart count read there.
    SetShown(skipBtn, false);
    SetShown(playNormalBtn, false);
    SetShown(liveBtn, false);
    SetShown(retrySmall, false);
    SetShown(retryBtn, false);
    SetShown(heartBtnObj, false);
    SetShown(normalObj, block);
    SetShown(challengeObj, !block);
    // Outside Block two levels are shown: the player's Block progress in levelText2 and the level
    // just lost in challengeLevelText.
    if (!block) {
        SetText(levelText2,
                LevelWord() + " " + FireBaseManager::GetLevel(LevelCount::NormalLevel()));
        SetText(challengeLevelText, LevelWord() + " " + FireBaseManager::GetLevel(level));
        if (modeIndex < ModeTitles::names.size())
            SetText(modeLevelText, ModeTitles::names[modeIndex]);
        else
            engine::Log::Error("ResultPanelFail: no name for mode ", int(modeIndex));
    } else {
        SetText(levelText, LevelWord() + " " + FireBaseManager::GetLevel(level));
    }
    Active();
    int hearts = Hearts();
    if (engine::Button* ad = adBtn.Get()) ad->interactable = true;
    canClickAd = true;
    // With 0 hearts only liveBtn and heartBtnObj show, in either mode. With 2 hearts, Block shows
    // skipBtn and retryBtn, while other modes show playNormalBtn and retrySmall.
    SetShown(liveBtn, hearts <= 0);
    SetShown(heartBtnObj, hearts <= 0);
    SetShown(skipBtn, block && hearts > 0);
    SetShown(retryBtn, block && hearts > 0);
    SetShown(playNormalBtn, !block && hearts > 0);
    SetShown(retrySmall, !block && hearts > 0);
    if (hearts <= 0) FireBaseManager::Log("OUTOFHEART_" + FireBaseManager::GetLevel(level));
    if (engine::SkeletonGraphic* hero = heroAnim.Get()) {
        hero->SetSkin(std::to_string(PrefInfo::GetCurrentSkin()) + "_1");
        switch (engine::Random::Range(0, 2)) {
        case 1:
            PlayHeroPose(*hero, "lose3", "be detected", false);
            QueueHeroPose(*hero, "lose", "idle", true);
            break;
        case 2:
            PlayHeroPose(*hero, "lose2", "falldown", false);
            QueueHeroPose(*hero, "loop5", "idle", true);
            break;
        default:
            PlayHeroPose(*hero, "lose4", "idle", true);
        }
    }
    if (engine::SkeletonGraphic* title = titleAnim.Get()) {
        title->SetAnimation("logo2", false);
        title->AddAnimation("logo_idle", true);
    }
}

void ResultPanelFail::Retry() {
    if (!canClick) return;
    canClick = false;
    RetryOrOfferHearts();
}

void ResultPanelFail::UpdateButton() {
    RetryOrOfferHearts();
}

// The heart is only checked here, not taken. Retry comes here after its press guard, UpdateButton
// directly.
void ResultPanelFail::RetryOrOfferHearts() {
    if (Hearts() >= 1) {
        Close();
        AskDirector<LevelRestartAsked>("ResultPanelFail");
        return;
    }
    // Retry cleared the flag before coming here; without this reset, a retry after getting hearts
    // would be ignored.
    canClick = true;
    SetShown(liveBtn, true);
    SetShown(heartBtnObj, true);
    SetShown(skipBtn, false);
    SetShown(retryBtn, false);
    SetShown(playNormalBtn, false);
    if (HeartPanel* shop = HeartPanel::Instance.Get())
        shop->SetUp();
    else
        engine::Log::Warning("ResultPanelFail: no heart shop to open");
}

void ResultPanelFail::WatchAd() {
    if (!canClickAd) return;
    // The ad may finish after the panel is gone, so the callback holds a Ref and checks it instead
    // of using this.
    engine::Ref<ResultPanelFail> self(this);
    MasterControl::RequestRewardedAd([self](bool earned) {
        ResultPanelFail* panel = self.Get();
        // An unearned ad returns before canClickAd is cleared, so the offer can be tried again.
        if (!earned || !panel) return;
        // One heart per showing of the offer: the button stays off until the next failure.
        panel->canClickAd = false;
        if (engine::Button* ad = panel->adBtn.Get()) ad->interactable = false;
        // Without a manager the saved count is capped before the addition: MAX_HEART - 1 becomes
        // MAX_HEART, and MAX_HEART stays as it is.
        if (HeartManager* wallet = HeartManager::Instance.Get())
            wallet->AddHeart(1);
        else
            PrefInfo::SetHeart(std::min(PrefInfo::GetHeart(), HeartManager::MAX_HEART - 1) + 1);
        panel->StartSequence(panel->DoRetryNoHeart());
        FireBaseManager::Log("REWARDAD_ENDGAMEMORELIVE");
    });
}

void ResultPanelFail::FreeGift() {
    engine::Ref<ResultPanelFail> self(this);
    MasterControl::RequestRewardedAd([self](bool earned) {
        ResultPanelFail* panel = self.Get();
        if (!earned || !panel) return;
        panel->Close();
        // A false answer ends here with the panel already closed and no skip logged.
        if (!AskDirector<LevelSkipAsked>("ResultPanelFail")) return;
        std::string shown = FireBaseManager::GetLevel(LevelInPlay::level);
        FireBaseManager::Log("REWARDAD_SKIP_" + shown);
        FireBaseManager::Log("REWARDAD_SKIP_ENDGAME_" + shown);
    });
}

void ResultPanelFail::OnBuyHeart() {
    StartSequence(DoRetryNoHeart());
}

engine::Sequence ResultPanelFail::DoRetryNoHeart() {
    co_await engine::WaitSeconds(kRetryAfterHeart);
    RetryNoHeart();
}

// Unlike RetryOrOfferHearts, this restarts without looking at the heart count.
void ResultPanelFail::RetryNoHeart() {
    Close();
    AskDirector<LevelRestartAsked>("ResultPanelFail");
}

void ResultPanelFail::PlayNormalMode() {
    Close();
    // Starts Block at the player's own progress there, not at the level just lost.
    int normal = LevelCount::NormalLevel();
    if (normal < 1) {
        engine::Log::Warning("ResultPanelFail: Block has no level to play");
        return;
    }
    AskDirector("ResultPanelFail", LevelStartAsked{normal, GameMode::Block});
}

void ResultPanelFail::Home() {
    Close();
    AskDirector<LevelCloseAsked>("ResultPanelFail");
    // Leaving the level alone would leave the player on an empty screen: home is built too.
    AskDirector<HomeScreenAsked>("ResultPanelFail");
}

void ResultPanelFail::OnBack() {
    // Going through Retry keeps the canClick guard, so a second back press after an accepted retry
    // does nothing.
    if (Hearts() >= 1) Retry();
}

} // namespace game
