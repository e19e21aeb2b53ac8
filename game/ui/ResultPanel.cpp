#include "game/ui/ResultPanel.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/base/AskDirector.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/economy/CoinManager.h"
#include "game/fx/EffectManager.h"
#include "game/services/AppTrackingListenner.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/GameUI.h"
#include "game/ui/UiHooks.h"

namespace game {

namespace {
// "+200".
std::string Plus(long amount) {
    std::string text = "+";
    text += std::to_string(amount);
    return text;
}

// An interstitial where the pacing allows one; otherwise the consent prompt's turn.
void OfferInterstitial() {
    if (!MasterControl::RequestInterstitialAd()) AppTrackingListenner::Prompt();
}
} // namespace

void ResultPanel::Describe(engine::ComponentTypeBuilder<ResultPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, levelText, nextLevelText, earnedCoinText, earnedGemText, levelLoseText,
                  nextBtnText, winPanel, losePanel, heroAnim, hero2Anim);
    ENGINE_METHODS(b, Next, Retry, ToHome);
}

void ResultPanel::PostInit() {
    ClaimInstance(this);
}

void ResultPanel::OnDestroy() {
    ReleaseInstance(this);
}

void ResultPanel::SetUp(int, long coins, long gems) {
    int level = LevelInPlay::level;
    isLoseLayout = false;
    SetShown(winPanel, true);
    SetShown(losePanel, false);
    engine::Time::SetTimeScale(1);
    earnedCoin = coins;
    SetText(earnedCoinText, Plus(coins));
    SetText(earnedGemText, Plus(gems));
    SetText(nextBtnText, "Next");
    bool random = LevelInPlay::isRandom && LevelInPlay::mode == GameMode::Block;
    SetText(levelText, random ? "RANDOM LEVEL" : GameUI::LevelLabel(level));
    SetText(nextLevelText, random ? "RANDOM LEVEL" : GameUI::LevelLabel(level + 1));
    Active();
    // The result credits what the level earned, once, as it is shown.
    if (earnedCoin > 0) CoinManager::Credit(int(earnedCoin));
    canClick = true;
    UiHooks::PlaySfx("firework", 0.5f);
    EffectManager::StartFirework(2);
    UpdateHero();
    OfferInterstitial();
}

void ResultPanel::SetUp2() {
    int level = LevelInPlay::level;
    isLoseLayout = true;
    SetShown(winPanel, false);
    SetShown(losePanel, true);
    SetText(levelLoseText, FireBaseManager::GetLevel(level));
    engine::Time::SetTimeScale(1);
    SetText(nextBtnText, "Replay");
    Active();
    canClick = true;
    UpdateHero();
    OfferInterstitial();
}

void ResultPanel::UpdateHero() {
    std::string skin = std::to_string(PrefInfo::GetCurrentSkin());
    if (engine::SkeletonGraphic* hero = heroAnim.Get()) hero->SetSkin(skin + "_1");
    if (engine::SkeletonGraphic* hero = hero2Anim.Get()) hero->SetSkin(skin + "_2");
}

void ResultPanel::SkipEndGame() {
    AskDirector<EarnedCreditAsked>("ResultPanel");
}

void ResultPanel::Next() {
    if (!canClick) return;
    canClick = false;
    UiHooks::PlaySfx("nextLevel", 1);
    Close();
    // The lose layout's button is Replay: a level lost through its map counts as ended, and
    // moving on from it would skip a level never won.
    bool heard = isLoseLayout ? AskDirector<LevelRestartAsked>("ResultPanel")
                              : AskDirector<LevelNextAsked>("ResultPanel");
    if (heard) AppTrackingListenner::Prompt();
}

void ResultPanel::Retry() {
    if (!canClick) return;
    canClick = false;
    Close();
    AskDirector<LevelRestartAsked>("ResultPanel");
}

void ResultPanel::ToHome() {
    if (!canClick) return;
    canClick = false;
    Close();
    AskDirector<HomeAsked>("ResultPanel");
}

} // namespace game
