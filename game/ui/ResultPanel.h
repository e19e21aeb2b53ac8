#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "game/ui/Panel.h"

#include <memory>

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
class Transform;
} // namespace engine

namespace game {

// The end-of-level screen. The win layout credits the level's coins as it opens, offers a
// multiplier (or a flat bonus for small wins) for a rewarded ad, and moves on with Next; the
// lose layout offers Replay and a level skip for an ad.
class ResultPanel : public Panel, public engine::LastWinsSingleton<ResultPanel> {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> nextLevelText;
    engine::Ref<engine::Text> earnedCoinText;
    // The amount labels on the multiplier buttons: x2 normal and used, x3 normal and used.
    engine::Ref<engine::Text> multiEarnedCoinText;
    engine::Ref<engine::Text> multiEarnedCoinText2;
    engine::Ref<engine::Text> multiEarnedCoinText3;
    engine::Ref<engine::Text> multiEarnedCoinText4;
    engine::Ref<engine::Text> earnedGemText;
    engine::Ref<engine::Text> multiText;
    engine::Ref<engine::Text> challengeLevelText;
    engine::Ref<engine::Text> modeLevelText;
    engine::Ref<engine::Text> levelLoseText;
    engine::Ref<engine::Text> nextBtnText;
    // The multiplier offers and their used states.
    engine::Ref<engine::GameObject> x2Normal;
    engine::Ref<engine::GameObject> x2Grey;
    engine::Ref<engine::GameObject> x3Normal;
    engine::Ref<engine::GameObject> x3Grey;
    // The "x2" / "x3" marks beside the amounts, hidden when a flat bonus replaces them.
    engine::Ref<engine::GameObject> doubleObj;
    engine::Ref<engine::GameObject> doubleObj2;
    engine::Ref<engine::GameObject> tripleObj;
    engine::Ref<engine::GameObject> tripleObj2;
    // The ad-paid skip of the lose layout and its used state.
    engine::Ref<engine::GameObject> skipObj;
    engine::Ref<engine::GameObject> skipObjGrey;
    engine::Ref<engine::GameObject> topBtnNormal;
    engine::Ref<engine::GameObject> topBtnChallenge;
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::GameObject> losePanel;
    // The earned coins with their icon.
    engine::Ref<engine::GameObject> earnedCoinObj;
    // The first-time offer of a newly opened challenge mode (PlayChallengeMode).
    engine::Ref<engine::GameObject> challengeOfferObj;
    engine::Ref<engine::Image> resultBG;
    std::shared_ptr<const engine::Sprite> resultWin;
    std::shared_ptr<const engine::Sprite> resultLose;
    // The two heroes, in the current skin.
    engine::Ref<engine::SkeletonGraphic> heroAnim;
    engine::Ref<engine::SkeletonGraphic> hero2Anim;
    engine::AudioClipPtr nextSFX;
    engine::AudioClipPtr coinSFX;
    // Where the coins and gems fly to.
    engine::Ref<engine::Transform> coinTransform;
    engine::Ref<engine::Transform> gemTransform;
    engine::Ref<engine::GameObject> handObj;
    engine::Ref<engine::GameObject> handSpinObj;
    engine::Ref<engine::GameObject> spinBtn;
    engine::Ref<engine::GameObject> blurSpinTut;
    engine::Ref<engine::GameObject> handDailyGiftObj;
    engine::Ref<engine::GameObject> dailyGiftBtn;
    engine::Ref<engine::GameObject> blurDailyGiftTut;
    // Remote switches for the spin and daily-gift hints; off until the remote values say.
    bool spinTut = false;
    bool dailyRewardTut = false;

    long earnedCoin = 0;
    long bonusCoin = 0;
    // Buttons accept a press: one of Next, Retry or Home per showing.
    bool canClick = false;
    // The offer chosen for this showing (a multiplier, or the lose layout's skip), its used
    // state and its button.
    engine::Ref<engine::GameObject> adBig;
    engine::Ref<engine::GameObject> multiCoinGreyObj;
    engine::Ref<engine::Button> multiBtn;
    // Shown by SetUp2: Next replays the level.
    bool isLoseLayout = false;

    static void Describe(engine::ComponentTypeBuilder<ResultPanel>& b);

    void PostInit() override;
    void OnDestroy() override;
    void OnBack() override {}
    void Close() override;

    void SetUp(int level, long earnedCoin, long earnedGem);
    void SetUp2();
    void Next();
    void Retry();
    void ToHome();
    void MultiplyCoin(int m);
    // The multiplier's pay-out: the extra, or the flat bonus, once per showing.
    void OnMultiplyCoin(int m);
    void SkipLevel();
    void PlayNormalMode();
    void PlayChallengeMode();
    void Share();
    // The spin wheel and the daily gift are not in the game yet: their buttons say so.
    void OpenSpin();
    void OpenDailyGift();
    // Both heroes in the current skin (id + "_1" and id + "_2"); called by every skin change.
    void UpdateHero();
    // Credits what the director says the level earned and has not credited yet.
    void SkipEndGame();

    // The reward meter holds the buttons while it counts; SetUp does not lift the hold.
    void HoldClicks(bool held) { isHeld = held; }
    bool IsHeld() const { return isHeld; }
    // A press is taken now.
    bool CanClick() const { return canClick && !isHeld; }

private:
    // Trial expiry and the every-10th-level skin offers come with the skin shop; true when
    // one of them opened.
    bool OfferSkins(int level);
    void ChooseOffer(int level);
    void ShowChallengeOffer(int level);
    void ShowHints(int level, int spinFrom, int dailyFrom);
    void CelebrateWin();
    void PlayLoseHeroes();
    void FlyCoins();
    // What the multiplier `m` pays on top of the credited coins.
    long MultipliedExtra(int m) const;
    void PlayNextSound();
    void HideMultipliers();
    engine::Sequence DoAddCoin();
    engine::Sequence DoSkip();

    bool isHeld = false;
    // Which showing the multiplier's pay-out belongs to, and whether it has paid.
    unsigned showing = 0;
    bool isMultiplied = false;
    // The multiple this showing offers (2 or 3).
    int offerMultiple = 2;
};

} // namespace game
