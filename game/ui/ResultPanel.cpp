/*
 * Presents the end of a level, with SetUp for a win and SetUp2 for a loss, and carries out the
 * buttons of both. A win credits its coins at once; a rewarded ad may then add a multiple or a
 * flat bonus. Each set-up and each close raises the showing counter, which lets a late ad answer
 * find out that its result is gone. The canClick flag lets one exit through, and the exits close
 * the panel before they ask the director for the next step.
 */
#include "game/ui/ResultPanel.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/Resources.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/AskDirector.h"
#include "game/base/ChallengeUnlock.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelCount.h"
#include "game/base/LevelInPlay.h"
#include "game/base/ModeTitles.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/fx/EffectManager.h"
#include "game/fx/RewardEffect.h"
#include "game/services/AppTrackingListenner.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/FreePurchaseSkinPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/HeroPose.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/SkinTrialPanel.h"
#include "game/ui/SpinPanel.h"
#include "game/ui/TrialExpriredPanel.h"
#include "game/ui/UiHooks.h"

#include <algorithm>

namespace game {

namespace {
// A small win earns this flat bonus for the ad instead of a multiple of almost nothing.
constexpr long kFlatBonus = 3000;
// The limit itself counts as small: 100 coins bring the flat 3000, while 101 are doubled to 202.
constexpr long kSmallWin = 100;
constexpr int kFlyingCoins = 15;
// The fly-in target number of this panel's coin counter.
constexpr int kCoinTarget = 7;

// The column of `level` in the Dungeon's row of the unlock table (the Block levels whose first
// clear opens its next five levels), or -1.
int ThresholdColumn(int level) {
    // Runs from the last column down, so a level listed twice gives its highest column.
    for (int column = ChallengeUnlock::kColumns - 1; column >= 0; --column)
        if (ChallengeUnlock::table[0][column] == level) return column;
    return -1;
}

bool IsChallenge(GameMode mode) {
    return mode != GameMode::Block && mode != GameMode::IQ;
}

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

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->interactable = on;
}

void ComingSoon() {
    if (MessagePanel* message = MessagePanel::Instance.Get()) message->ShowComingSoon();
}

// Every this many levels a win offers a skin, when no trial runs.
constexpr int kSkinOfferEvery = 10;

bool IsShowing(Panel* panel) {
    return panel && panel->IsShown();
}
} // namespace

void ResultPanel::Describe(engine::ComponentTypeBuilder<ResultPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, levelText, nextLevelText, earnedCoinText, multiEarnedCoinText,
                  multiEarnedCoinText2, multiEarnedCoinText3, multiEarnedCoinText4, earnedGemText,
                  multiText, challengeLevelText, modeLevelText, levelLoseText, nextBtnText,
                  x2Normal, x2Grey, x3Normal, x3Grey, doubleObj, doubleObj2, tripleObj, tripleObj2,
                  skipObj, skipObjGrey, topBtnNormal, topBtnChallenge, winPanel, losePanel,
                  earnedCoinObj, challengeOfferObj, resultBG, resultWin, resultLose, heroAnim,
                  hero2Anim, nextSFX, coinSFX, coinTransform, gemTransform, handObj, handSpinObj,
                  spinBtn, blurSpinTut, handDailyGiftObj, dailyGiftBtn, blurDailyGiftTut, spinTut,
                  dailyRewardTut);
    ENGINE_STATE(b, earnedCoin, bonusCoin, canClick, isLoseLayout);
    ENGINE_METHODS(b, Next, Retry, ToHome, MultiplyCoin, SkipLevel, PlayNormalMode,
                   PlayChallengeMode, Share, OpenSpin, OpenDailyGift);
}

void ResultPanel::PostInit() {
    ClaimInstance(this);
}

void ResultPanel::OnDestroy() {
    ReleaseInstance(this);
}

void ResultPanel::Close() {
    // A showing that is left takes no more pay-outs.
    ++showing;
    // A panel opened over this one may have left the back key blocked.
    if (BackButtonController* back = BackButtonController::Instance.Get()) back->canBack = true;
    Panel::Close();
}

void ResultPanel::HideMultipliers() {
    SetShown(x2Normal, false);
    SetShown(x2Grey, false);
    SetShown(x3Normal, false);
    SetShown(x3Grey, false);
}

// Opens at most one skin panel over the result and tells whether it did. A trial in progress holds
// back the regular offer, and an expired one is closed here.
bool ResultPanel::OfferSkins(int level) {
    // A trial whose skin is no longer worn is over.
    SkinWardrobe::EndTrialIfChanged();
    if (PrefInfo::GetTrialSkin() != -1) {
        if (!SkinWardrobe::TrialExpired()) return false;
        TrialExpriredPanel* expired = TrialExpriredPanel::Instance.Get();
        // The offer reads the skin on trial before the trial ends.
        bool shown = expired && expired->SetUp();
        // Runs even when no panel could show the expiry, so an expired trial ends either way.
        SkinWardrobe::EndTrial(ItemList::Instance.Get());
        return shown;
    }
    // Levels 10, 20, 30 and so on pass.
    if (level <= 0 || level % kSkinOfferEvery != 0) return false;
    FreePurchaseSkinPanel* free = FreePurchaseSkinPanel::Instance.Get();
    SkinTrialPanel* trial = SkinTrialPanel::Instance.Get();
    // A coin toss decides which panel is tried first; the other steps in if that one is absent or
    // declines. The short circuit keeps both from opening.
    if (engine::Random::Value() > 0.5f) return (free && free->SetUp()) || (trial && trial->SetUp());
    return (trial && trial->SetUp()) || (free && free->SetUp());
}

void ResultPanel::ChooseOffer(int level) {
    int m = 2;
    // Levels 6 to 10 of each ten, such as 6, 10 or 17, have about three chances in ten of a
    // triple. Level 11 gives 0 here and stays at double.
    if ((level - 1) % 10 >= 5 && engine::Random::Value() >= 0.7f) m = 3;
    bool triple = m == 3;
    // These members point at the offer in use, so the later steps need not know whether it is x2
    // or x3. SetUp2 points them at the skip button instead.
    adBig = triple ? x3Normal : x2Normal;
    multiCoinGreyObj = triple ? x3Grey : x2Grey;
    engine::GameObject* offer = adBig.Get();
    multiBtn = offer ? offer->GetComponent<engine::Button>() : nullptr;
    // The button asks for the multiple it shows, whatever the content wired.
    SetText(multiText, triple ? "x3" : "x2");
    offerMultiple = m;
}

void ResultPanel::SetUp(int, long coins, long gems) {
    int level = LevelInPlay::level;
    GameMode mode = LevelInPlay::mode;
    bool challenge = IsChallenge(mode);
    StopAllSequences();
    // Ad answers asked for by an earlier showing no longer match from here on.
    ++showing;
    isMultiplied = false;
    isLoseLayout = false;
    if (engine::Image* bg = resultBG.Get(); bg && resultWin) bg->sprite = resultWin;
    SetShown(winPanel, true);
    SetShown(losePanel, false);
    // The result is not needed: DoAddCoin watches the skin panels itself and holds the coins back
    // until they close.
    OfferSkins(level);
    SetShown(topBtnChallenge, challenge);
    SetShown(topBtnNormal, !challenge);
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(0.02f);

    // A negative amount counts as nothing, so neither the labels nor the credit can go below zero.
    earnedCoin = std::max(0L, coins);
    SetText(earnedCoinText, Plus(earnedCoin));
    SetText(earnedGemText, Plus(gems));
    SetText(nextBtnText, "Next");
    HideMultipliers();
    SetShown(skipObj, false);
    SetShown(skipObjGrey, false);
    SetShown(earnedCoinObj, true);
    ChooseOffer(level);

    Active();
    if (earnedCoin > 0) {
        // The level's coins go in once, as the win opens; the director forgets them, so no
        // later path (the new-challenge panel's skip of the result) credits them again.
        CoinManager::Credit(int(std::min<long>(earnedCoin, INT32_MAX)));
        engine::EventChannel<EarnedCredited>::Raise({});
        StartSequence(DoAddCoin());
    }

    long doubled = 2 * earnedCoin;
    long tripled = 3 * earnedCoin;
    bonusCoin = 0;
    // The labels show the total for a multiple but only the bonus for a small win. A win of 250
    // reads +500 and +750; a win of 80 reads +3000 on all four, with the objects for the multiples
    // hidden.
    if (earnedCoin <= kSmallWin) {
        bonusCoin = kFlatBonus;
        doubled = tripled = kFlatBonus;
    }
    SetShown(doubleObj, bonusCoin == 0);
    SetShown(doubleObj2, bonusCoin == 0);
    SetShown(tripleObj, bonusCoin == 0);
    SetShown(tripleObj2, bonusCoin == 0);
    SetText(multiEarnedCoinText, Plus(doubled));
    SetText(multiEarnedCoinText2, Plus(doubled));
    SetText(multiEarnedCoinText3, Plus(tripled));
    SetText(multiEarnedCoinText4, Plus(tripled));

    canClick = true;
    if (level != 1 && (level - 1) % 10 >= 5)
        FireBaseManager::Log("Mone_X" + std::to_string(offerMultiple) + "Reward_Move");
    // Starts hidden; the branches below decide whether the multiplier is offered.
    SetShown(adBig, false);

    if (challenge) {
        SetText(challengeLevelText, GameUI::LevelLabel(level));
        // As an unsigned number a negative mode would be huge, so the one bound check covers both
        // ends.
        size_t m = size_t(static_cast<int>(mode));
        if (m < ModeTitles::names.size()) SetText(modeLevelText, ModeTitles::names[m]);
        SetShown(challengeOfferObj, false);
        SetShown(adBig, ChallengeUnlock::MaxLevel(mode) > 5);
    } else {
        bool random = LevelInPlay::isRandom && mode == GameMode::Block;
        SetText(levelText, random ? "RANDOM LEVEL" : GameUI::LevelLabel(level));
        SetText(nextLevelText, random ? "RANDOM LEVEL" : GameUI::LevelLabel(level + 1));
        // Only Block progress opens the challenge modes.
        if (mode == GameMode::Block) {
            ShowChallengeOffer(level);
        } else {
            SetShown(adBig, true);
            SetShown(challengeOfferObj, false);
        }
    }

    SetShown(handObj, level == 1);
    // Comes after the branches because it overrules them: level 1 shows the hand and no
    // multiplier.
    if (level == 1) SetShown(adBig, false);
    // An earlier win may have used this same button, and OnMultiplyCoin leaves it disabled.
    SetInteractable(multiBtn, true);
    SetShown(multiCoinGreyObj, false);
    ShowHints(level, 3, 6);
    CelebrateWin();
    OfferInterstitial();
}

// Shows either the challenge offer or the multiplier, never both. The offer needs a threshold
// level, a column not offered before and a Dungeon level still to open.
void ResultPanel::ShowChallengeOffer(int level) {
    int column = ThresholdColumn(level);
    engine::Log::Debug("NEXT: ", column < 0 ? -1 : 0, " ", column);
    bool offer = false;
    if (column >= 0) {
        std::string key = PrefInfo::DidShowKey(0, column);
        // The lower of the unlock limit and the existing levels is what can be opened. With a
        // limit of 15 but 12 levels, 13 unlocked means nothing is new, while 12 still leaves
        // something.
        bool nothingNew = PrefInfo::GetTotalUnlockedLevel(GameMode::Dungeon) - 1 >=
                          std::min(ChallengeUnlock::MaxLevel(GameMode::Dungeon),
                                   LevelCount::Of(GameMode::Dungeon));
        if (engine::Prefs::GetInt(key, 0) == 0 && !nothingNew) {
            // Marked as soon as it is offered, so replaying this level brings the multiplier even
            // if the offer was not taken.
            engine::Prefs::SetInt(key, 1);
            offer = true;
        }
    }
    // The first time a threshold is reached the new challenge is offered instead of coins.
    SetShown(adBig, !offer);
    SetShown(challengeOfferObj, offer);
}

// The two limits govern only the buttons, which a loss shows one level later than a win. The hints
// follow their own limits and appear only on a win.
void ResultPanel::ShowHints(int level, int spinFrom, int dailyFrom) {
    SetShown(spinBtn, level >= spinFrom);
    SetShown(dailyGiftBtn, level >= dailyFrom);
    SetShown(handSpinObj, false);
    SetShown(blurSpinTut, false);
    SetShown(handDailyGiftObj, false);
    SetShown(blurDailyGiftTut, false);
    if (isLoseLayout) return;
    // Each object becomes the last sibling in turn, so the order is also the drawing order: the
    // blur at the bottom, the button above it and the hand on top.
    auto bringForward = [](std::initializer_list<engine::GameObject*> order) {
        for (engine::GameObject* o : order) {
            if (!o) continue;
            o->SetActive(true);
            o->transform->SetAsLastSibling();
        }
    };
    engine::DateTime now = engine::DateTime::Now();
    // One hint at most per showing, the spin first. At level 6 with both still due, the daily gift
    // waits for a later win. The flag is set before the time check, so a player who spun within
    // the last 24 hours uses up the hint without seeing it.
    if (level >= 3 && spinTut && PrefInfo::kFirstSpinTut.Get() == 0) {
        PrefInfo::kFirstSpinTut.Set(1);
        if (engine::DateTime::TotalHours(PrefInfo::GetLastSpinTime(), now) >= 24)
            bringForward({blurSpinTut.Get(), spinBtn.Get(), handSpinObj.Get()});
    } else if (level >= 6 && dailyRewardTut && PrefInfo::kFirstDailyGiftTut.Get() == 0) {
        PrefInfo::kFirstDailyGiftTut.Set(1);
        if (!engine::DateTime::IsSameDay(PrefInfo::GetLastRewardTime(), now))
            bringForward({blurDailyGiftTut.Get(), dailyGiftBtn.Get(), handDailyGiftObj.Get()});
    }
}

void ResultPanel::CelebrateWin() {
    UiHooks::PlaySfx("firework", 0.5f);
    EffectManager::StartFirework(2);
    UpdateHero();
    float r = engine::Random::Value();
    const char* first[2] = {"victory", "victory"};
    // One draw serves both heroes, so their first poses match: up to 0.3 the idle2 pair, up to 0.6
    // the idle5 pair, above that victory for both.
    if (r <= 0.6f) {
        first[0] = r > 0.3f ? "idle5_1" : "idle2_1";
        first[1] = r > 0.3f ? "idle5_2" : "idle2_2";
    }
    engine::SkeletonGraphic* heroes[2] = {heroAnim.Get(), hero2Anim.Get()};
    for (int i = 0; i < 2; ++i) {
        engine::SkeletonGraphic* hero = heroes[i];
        if (!hero) continue;
        PlayHeroPose(*hero, first[i], "wavehand", false);
        // Drawn for each hero separately, so the two may go on to different win poses.
        QueueHeroPose(*hero, "win" + std::to_string(engine::Random::Range(1, 11)), "win1", true);
    }
}

// Only the picture of coins flying to the counter. The callers credit the coins themselves, so a
// missing effect or target costs the player nothing.
void ResultPanel::FlyCoins() {
    engine::GameObject* from = earnedCoinObj.Get();
    RewardEffect* fly = RewardEffect::Instance.Get();
    if (!fly || !from || !coinTransform) return;
    fly->SetTarget(kCoinTarget, coinTransform.Get());
    fly->SetUp(kFlyingCoins, from->transform, false, kCoinTarget);
}

engine::Sequence ResultPanel::DoAddCoin() {
    // The coins fly once the skin panels over the result are gone.
    while (IsShowing(RewardPanel::Instance.Get()) ||
           IsShowing(TrialExpriredPanel::Instance.Get()) ||
           IsShowing(FreePurchaseSkinPanel::Instance.Get()) ||
           IsShowing(SkinTrialPanel::Instance.Get()))
        co_await engine::NextFrame();
    FlyCoins();
    // Lets the coins travel before their sound plays, in real time.
    co_await engine::WaitRealSeconds(0.45f);
    UiHooks::PlayClip(coinSFX, 1);
}

void ResultPanel::MultiplyCoin(int m) {
    if (isLoseLayout || isMultiplied) return;
    // Any argument other than 2 or 3 falls back to the multiple on offer.
    if (m != 2 && m != 3) m = offerMultiple;
    engine::Ref<ResultPanel> self(this);
    unsigned asked = showing;
    // Worked out before the ad starts. By the time it answers, another result may have replaced
    // the earned coins and the bonus, and the player is owed what this showing promised.
    long owed = MultipliedExtra(m);
    int level = LevelInPlay::level;
    MasterControl::RequestRewardedAd([self, asked, m, owed, level](bool earned) {
        if (!earned) return;
        ResultPanel* panel = self.Get();
        // The same showing updates its labels and buttons and pays through OnMultiplyCoin. A
        // different one pays only the stored amount, so each answer takes exactly one of the two
        // ways.
        if (panel && panel->showing == asked) {
            panel->OnMultiplyCoin(m);
        } else if (owed > 0) {
            // The ad was watched to its end after its result had gone: what it promised is
            // paid, once, and nothing of the showing now on screen changes.
            engine::Log::Debug("ResultPanel: a multiplier paid after its result closed: ", owed);
            CoinManager::Credit(int(owed));
        }
        FireBaseManager::Log("REWARDAD_DOUBLECOIN");
        if ((level - 1) % 10 >= 5)
            FireBaseManager::Log("Mone_X" + std::to_string(m) + "Reward_Move_Success");
    });
}

// What the ad adds to coins already credited, hence m - 1: 250 coins at x3 bring 500 more. A flat
// bonus ignores m, so 80 coins bring 3000. The cap lets callers cast the sum to int.
long ResultPanel::MultipliedExtra(int m) const {
    long extra = bonusCoin <= 0 ? earnedCoin * (m - 1) : 0;
    return std::min<long>(extra + bonusCoin, INT32_MAX);
}

void ResultPanel::OnMultiplyCoin(int m) {
    // The flag is set only when an ad pays, so two requests can be open at once. The second answer
    // stops here.
    if (isMultiplied) return;
    isMultiplied = true;
    long paid = MultipliedExtra(m);
    // Shows the whole gain: 250 coins at x3 read +750, and 80 with the flat bonus read +3080.
    SetText(earnedCoinText, Plus(paid + earnedCoin));
    FlyCoins();
    if (paid > 0) CoinManager::Credit(int(paid));
    // Holds the clip itself, so the delayed call does not reach back into the panel for it.
    Invoke([clip = coinSFX] { UiHooks::PlayClip(clip, 1); }, 0.4f, true);
    SetInteractable(multiBtn, false);
    SetShown(multiCoinGreyObj, true);
    // The used state replaces the offer.
    SetShown(adBig, false);
}

void ResultPanel::SkipLevel() {
    if (!CanClick()) return;
    PlayNextSound();
    engine::Ref<ResultPanel> self(this);
    unsigned asked = showing;
    MasterControl::RequestRewardedAd([self, asked](bool earned) {
        ResultPanel* panel = self.Get();
        // The other buttons still work while the ad is pending, so the state is checked again. An
        // unfinished ad changes nothing and leaves every button usable.
        if (!earned || !panel || panel->showing != asked || !panel->canClick) return;
        panel->canClick = false;
        SetShown(panel->skipObjGrey, true);
        UiHooks::PlaySfx("firework", 0.5f);
        EffectManager::StartFirework(3);
        panel->StartSequence(panel->DoSkip());
    });
}

engine::Sequence ResultPanel::DoSkip() {
    // Gives the firework a second before the panel goes. canClick is already off, so no other exit
    // can slip in meanwhile.
    co_await engine::WaitSeconds(1);
    Close();
    AskDirector<LevelSkipAsked>("ResultPanel");
}

void ResultPanel::PlayNormalMode() {
    Close();
    int level = LevelCount::NormalLevel();
    if (level < 1) {
        engine::Log::Warning("ResultPanel: Block has no level to play");
        return;
    }
    AskDirector("ResultPanel", LevelStartAsked{level, GameMode::Block});
    FireBaseManager::Log(std::string("ENDGAMEWIN_") + GameModeName(GameMode::Block) +
                         "_PLAYNORMALMODE");
}

void ResultPanel::PlayChallengeMode() {
    // Closes before the checks, so the panel goes even when no level can be started.
    Close();
    if (ThresholdColumn(LevelInPlay::level) < 0) return;
    GameMode mode = GameMode::Dungeon;
    // The unlocked number can run past the last level: 13 unlocked with 12 levels starts level 12.
    int level = std::min(PrefInfo::GetTotalUnlockedLevel(mode), LevelCount::Of(mode));
    if (level < 1) {
        engine::Log::Warning("ResultPanel: ", GameModeName(mode), " has no level to play");
        return;
    }
    AskDirector("ResultPanel", LevelStartAsked{level, mode});
    FireBaseManager::Log(std::string("ENDGAMEWIN_") + GameModeName(mode) + "_PLAYCHALLENGEMODE");
}

void ResultPanel::Share() {
    engine::Log::Debug("SHARE");
    // No social network is wired in yet: the log line is all a share does.
}

void ResultPanel::OpenSpin() {
    if (SpinPanel* spin = SpinPanel::Instance.Get())
        spin->SetUp();
    else
        ComingSoon();
}

void ResultPanel::OpenDailyGift() {
    if (DailyRewardPanel* panel = DailyRewardPanel::Instance.Get())
        panel->SetUp();
    else
        ComingSoon();
}

// Lays out a loss on the same panel. The earned coins of a former win stay in their fields, and it
// is isLoseLayout that keeps MultiplyCoin from paying on them.
void ResultPanel::SetUp2() {
    int level = LevelInPlay::level;
    bool challenge = IsChallenge(LevelInPlay::mode);
    StopAllSequences();
    ++showing;
    isLoseLayout = true;
    if (engine::Image* bg = resultBG.Get(); bg && resultLose) bg->sprite = resultLose;
    SetShown(winPanel, false);
    SetShown(losePanel, true);
    SetText(levelLoseText, FireBaseManager::GetLevel(level));
    SetShown(topBtnChallenge, challenge);
    SetShown(topBtnNormal, !challenge);
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(0.02f);
    SetText(nextBtnText, "Replay");
    HideMultipliers();
    SetShown(skipObjGrey, false);
    SetShown(earnedCoinObj, false);
    SetShown(challengeOfferObj, false);
    // A loss has no multiplier, so the shared members are turned to the skip button and its grey
    // look.
    multiBtn = nullptr;
    multiCoinGreyObj = skipObjGrey;
    SetShown(handObj, level == 1);
    adBig = skipObj;
    // Level 1 cannot be skipped; it shows the hand instead.
    SetShown(skipObj, level != 1);
    Active();
    canClick = true;
    ShowHints(level, 4, 7);
    PlayLoseHeroes();
    OfferInterstitial();
}

void ResultPanel::PlayLoseHeroes() {
    UpdateHero();
    // Drawn once, so both heroes lose in the same pose, 1 or 2.
    std::string lose = "lose" + std::to_string(engine::Random::Range(1, 2));
    for (engine::SkeletonGraphic* hero : {heroAnim.Get(), hero2Anim.Get()})
        if (hero) PlayHeroPose(*hero, lose, "idle", true);
}

// Each skin has one half per hero: skin 4 dresses them as 4_1 and 4_2.
void ResultPanel::UpdateHero() {
    std::string skin = std::to_string(PrefInfo::GetCurrentSkin());
    if (engine::SkeletonGraphic* hero = heroAnim.Get()) hero->SetSkin(skin + "_1");
    if (engine::SkeletonGraphic* hero = hero2Anim.Get()) hero->SetSkin(skin + "_2");
}

void ResultPanel::SkipEndGame() {
    AskDirector<EarnedCreditAsked>("ResultPanel");
}

void ResultPanel::PlayNextSound() {
    if (nextSFX)
        UiHooks::PlayClip(nextSFX, 1);
    else
        UiHooks::PlaySfx("nextLevel", 1);
}

void ResultPanel::Next() {
    if (!CanClick()) return;
    // Cleared before closing, so a second press while the panel goes away cannot ask for another
    // level.
    canClick = false;
    PlayNextSound();
    Close();
    // The lose layout's button is Replay: a level lost through its map counts as ended, and
    // moving on from it would skip a level never won.
    bool heard = isLoseLayout ? AskDirector<LevelRestartAsked>("ResultPanel")
                              : AskDirector<LevelNextAsked>("ResultPanel");
    // The consent prompt follows only if the request was heard.
    if (heard) AppTrackingListenner::Prompt();
}

void ResultPanel::Retry() {
    if (!CanClick()) return;
    canClick = false;
    Close();
    AskDirector<LevelRestartAsked>("ResultPanel");
}

void ResultPanel::ToHome() {
    if (!CanClick()) return;
    canClick = false;
    Close();
    AskDirector<HomeAsked>("ResultPanel");
}

} // namespace game
