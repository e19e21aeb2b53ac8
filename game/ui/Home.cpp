/*
 * Drives the home screen: the level label, the feature buttons, the two heroes with their skins,
 * and the ways into play and into other panels. SetUp refreshes the screen and may offer a trial
 * skin; Show activates it and dresses the heroes. The two share `skin` and `isTrial`: OfferTrial
 * sets them, and the next SetSkin uses them for one preview before going back to the worn skin.
 * Play requests go to the level director through AskDirector, while most other buttons look up a
 * panel by its Instance and cope when it is missing.
 */
#include "game/ui/Home.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/base/AskDirector.h"
#include "game/base/DeveloperSwitches.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelCount.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/economy/HeartManager.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/fx/SoundManager.h"
#include "game/localization/Localization.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/AchievementPanel.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/ModeButtonManager.h"
#include "game/ui/SelectLevelPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/SpecialSkinPromotePanel.h"
#include "game/ui/SpinPanel.h"
#include "game/ui/UiHooks.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
// Both limits are compared with a strict greater-than: the spin button appears from level 4 and
// the daily gift button from level 7.
constexpr int kSpinFrom = 3;
constexpr int kDailyGiftFrom = 6;
// No further try offers in this run.
constexpr double kNoMoreOffers = 1e10;

bool RandomLevelsOn() {
    return PrefInfo::kRandomLevel.Get() == 1;
}

int Reached() {
    return LevelCount::NormalLevel();
}

// Looks up an animation or a skin, depending on the flag. A skeleton without data has neither, so
// callers take their fallback.
bool Has(const engine::SkeletonGraphic& anim, bool animation, const std::string& name) {
    const auto& data = anim.SkeletonDataAsset();
    if (!data) return false;
    return animation ? data->FindAnimation(name) != nullptr : data->FindSkin(name) != nullptr;
}

// The skin when the skeleton has it, else its own default.
void Wear(engine::SkeletonGraphic& anim, const std::string& name, const std::string& fallback) {
    if (Has(anim, false, name))
        anim.SetSkin(name);
    else if (Has(anim, false, fallback))
        anim.SetSkin(fallback);
    else
        anim.SetSkin("default");
}

// A home animation the skeleton may lack: it then idles.
void Play(engine::SkeletonGraphic& anim, const std::string& name, bool loop) {
    if (Has(anim, true, name))
        anim.SetAnimation(name, loop);
    else
        anim.SetAnimation("idle1", true);
}
// Unlike Play, a missing animation is dropped without a substitute, so the hero carries on with
// what is already playing or queued.
void Queue(engine::SkeletonGraphic& anim, const std::string& name, bool loop, float delay) {
    if (Has(anim, true, name)) anim.AddAnimation(name, loop, delay);
}
} // namespace

void Home::Describe(engine::ComponentTypeBuilder<Home>& b) {
    ENGINE_FIELDS(b, levelText, iqPanel, heroAnims, fairyAnims, bubbleObjs, blurBG, handObj,
                  handSpinObj, blurSpinTut, tryBtn, spinBtn, dailyGiftBtn, leftObj, rightObj,
                  itemList);
    ENGINE_STATE(b, isStarted, skin, isTrial, lastTime, index);
    ENGINE_METHODS(b, PlayNow, PlayChallenge, PlayIQMode, ShowComingSoonIQ, ShowLevelSelection,
                   ShowComing, ShowDailyGift, ShowAchievements, ShowSpin, ShowShop,
                   ShowSpecialSkins, OnTry, Left, Right, Show, Hide, Deactive, ClearALl);
}

// Token 0 means no language delegate was ever registered, so there is nothing to remove.
void Home::OnDestroy() {
    if (languageToken != 0) Localization::Instance().RemoveOnSwitchLanguageDelegate(languageToken);
    ReleaseInstance(this);
}

void Home::PostInit() {
    ClaimInstance(this);
    // A non-zero token means the delegate is already in place, so a repeated PostInit adds no
    // second one.
    if (languageToken != 0) return;
    engine::Ref<Home> self(this);
    languageToken = Localization::Instance().AddOnSwitchLanguageDelegate([self] {
        if (Home* home = self.Get()) home->OnLanguageChanged();
    });
}

void Home::SetUp() {
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        sound->PlayMusic(SFX::menutheme);
        sound->StopAmbience();
    }
    int u = Reached();
    SetShown(blurBG, false);
    SetShown(handObj, false);
    // The first-play hint needs both level 1 and an unset flag. The flag is stored as soon as the
    // hint shows, so later visits do not repeat it.
    if (u == 1 && PrefInfo::kFirstTut.Get() == 0) {
        SetShown(blurBG, true);
        SetShown(handObj, true);
        PrefInfo::kFirstTut.Set(1);
    }
    SetShown(iqPanel, false);
    ShowLevelLabel();
    SkinWardrobe::CheckStored(ItemList::Of(itemList.Get()));
    std::vector<int> ids = SkinIds();
    bool othersOwned = false;
    // Starts at the second entry: the arrows are useful only when some skin besides the first in
    // the list is unlocked.
    for (size_t i = 1; i < ids.size(); ++i)
        othersOwned = othersOwned || PrefInfo::IsUnlocked(ids[i], 0);
    SetShown(leftObj, othersOwned);
    SetShown(rightObj, othersOwned);
    isStarted = false;
    SetShown(handSpinObj, false);
    SetShown(blurSpinTut, false);
    // Clears the button and bubble of an earlier offer. It has to come before OfferTrial, which
    // may show them again.
    HideTryButton();
    SetShown(spinBtn, u > kSpinFrom);
    SetShown(dailyGiftBtn, u > kDailyGiftFrom);
    OfferTrial();
    if (ModeButtonManager* modes = ModeButtonManager::Instance.Get()) modes->Refresh();
}

// An offer needs three things: more than kTryOfferGap since the last one, no trial skin in use,
// and a draw of 0. Failing any of them leaves lastTime alone, so a later SetUp can try again.
void Home::OfferTrial() {
    double now = engine::Time::UnscaledNow();
    if (now - lastTime <= kTryOfferGap || PrefInfo::GetTrialSkin() >= 0) return;
    if (engine::Random::Range(0, 1) != 0) return;
    isTrial = true;
    std::vector<int> notOwned;
    if (const ItemList* list = ItemList::Of(itemList.Get()))
        for (const Item* item : list->Get(Item::kAdSkin))
            if (!PrefInfo::IsUnlocked(item->id, 0)) notOwned.push_back(item->id);
    if (notOwned.empty()) {
        isTrial = false;
        // Puts the last offer far in the future: at time 500 the difference is about minus 1e10,
        // which never exceeds the gap. Without this the list would be searched again on later
        // visits.
        lastTime = kNoMoreOffers;
        HideTryButton();
        return;
    }
    skin = notOwned[size_t(engine::Random::Range(0, int(notOwned.size()) - 1))];
    // Only a real offer restarts the gap.
    lastTime = now;
    SetShown(tryBtn, true);
    if (!bubbleObjs.empty()) SetShown(bubbleObjs[0], true);
    FireBaseManager::Log("Mone_Home_TryNewSkin");
}

void Home::ShowLevelLabel() {
    int count = LevelCount::Of(GameMode::Block);
    int progress = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    // The random label needs progress past the last Block level: with 100 levels, progress 100
    // still shows the number and 101 shows the random text. The count test keeps an empty level
    // list from qualifying.
    if (RandomLevelsOn() && progress > count && count > 0) {
        // Heard by the level director, when there is one.
        engine::EventChannel<RandomLevelsChosen>::Raise({});
        SetText(levelText, UiHooks::Localize("/Common/RandomLevelText2"));
        return;
    }
    OnLanguageChanged();
}

// Builds the label from the localized word and two numbers: level 12 of 100 reads as the word
// followed by 12 / 100.
void Home::OnLanguageChanged() {
    SetText(levelText, UiHooks::Localize("/Common/LevelText") + " " + std::to_string(Reached()) +
                           " / " + std::to_string(LevelCount::Of(GameMode::Block)));
}

void Home::RefreshRandomState() {
    ShowLevelLabel();
}

// isStarted swallows further presses once a start has been requested. SetUp, Show and Deactive
// clear it for the next visit.
void Home::PlayNow() {
    if (isStarted) return;
    isStarted = true;
    int level = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    // Only a level director turns random levels on.
    if (RandomLevelsOn() && LevelInPlay::isRandom) {
        // The draw replaces the player's own progress level for this start only; nothing is
        // stored.
        level = engine::Random::Range(2, LevelCount::Of(GameMode::Block) - 1);
        engine::Log::Debug("RANDOM MISSION: ", level);
    }
    SetShown(blurBG, false);
    SetShown(handObj, false);
    // If the request is not taken, the flag is released so that the button works again.
    if (!AskDirector("Home", LevelPlayAsked{level, GameMode::Block})) isStarted = false;
}

void Home::PlayChallenge(int challenge) {
    // Challenge modes run from 1 to kGameModeCount - 1. Mode 0 is refused here, and the test also
    // protects the cast to GameMode below.
    if (challenge < 1 || challenge >= kGameModeCount) {
        engine::Log::Error("Home: no challenge mode ", challenge);
        return;
    }
    HeartManager* hearts = HeartManager::Instance.Get();
    // Without a HeartManager the heart check is skipped and the challenge may start.
    if (hearts && hearts->GetHeart() <= 0) {
        OpenHeartShop();
        return;
    }
    GameMode mode = static_cast<GameMode>(challenge);
    AskDirector("Home", LevelPlayAsked{PrefInfo::GetTotalUnlockedLevel(mode), mode});
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->StopMusic();
}

void Home::OpenHeartShop() {
    if (HeartPanel* shop = HeartPanel::Instance.Get())
        shop->SetUp();
    else
        engine::Log::Warning("Home: no heart shop to open");
}

void Home::PlayIQMode(int pack) {
    AskDirector("Home", IqPackAsked{pack});
}

void Home::ShowComingSoonIQ() {
    if (MessagePanel* message = MessagePanel::Instance.Get())
        message->SetUp(UiHooks::Localize("/Common/AvailableNextUpdateText"));
}

void Home::ShowLevelSelection() {
    if (SelectLevelPanel* panel = SelectLevelPanel::Instance.Get())
        panel->SetUp();
    else
        engine::Log::Warning("Home: no level selection");
}

void Home::ShowComing() {
    if (MessagePanel* message = MessagePanel::Instance.Get()) message->ShowComingSoon();
}

// A missing panel gives the player the coming-soon message, as ShowSpin does, where the shop and
// achievements only log a warning.
void Home::ShowDailyGift() {
    if (DailyRewardPanel* panel = DailyRewardPanel::Instance.Get())
        panel->SetUp();
    else
        ShowComing();
}

void Home::ShowAchievements() {
    if (AchievementPanel* panel = AchievementPanel::Instance.Get())
        panel->SetUp();
    else
        engine::Log::Warning("Home: no achievement list");
}

void Home::ShowSpin() {
    if (SpinPanel* spin = SpinPanel::Instance.Get())
        spin->SetUp();
    else
        ShowComing();
}

void Home::ShowShop() {
    if (ShopPanel* shop = ShopPanel::Instance.Get())
        shop->SetUp();
    else
        engine::Log::Warning("Home: no skin shop");
}

void Home::ShowSpecialSkins() {
    if (SpecialSkinPromotePanel* panel = SpecialSkinPromotePanel::Instance.Get())
        panel->SetUp();
    else
        engine::Log::Warning("Home: no special-skin list");
}

void Home::OnTry() {
    // The offered id is copied now because SetSkin can overwrite `skin` while the ad is running.
    int offered = skin;
    engine::Ref<Home> self(this);
    MasterControl::RequestRewardedAd([self, offered](bool earned) {
        Home* home = self.Get();
        if (!earned || !home) return;
        SetShown(home->tryBtn, false);
        SkinWardrobe::StartTrial(offered);
        if (!home->bubbleObjs.empty()) SetShown(home->bubbleObjs[0], false);
        // Runs after StartTrial, so the heroes are dressed with the trial already recorded.
        home->SetSkin();
        FireBaseManager::Log("Mone_Home_TryNewSkin_Success");
    });
}

// The skin on trial may be worn without being unlocked.
bool Home::MayWear(int id) const {
    return id == PrefInfo::GetTrialSkin() || PrefInfo::IsUnlocked(id, 0);
}

std::vector<int> Home::SkinIds() const {
    std::vector<int> ids;
    if (const ItemList* list = ItemList::Of(itemList.Get()))
        for (const Item& item : list->skinList)
            ids.push_back(item.id);
    return ids;
}

void Home::Browse(int step) {
    std::vector<int> skinIds = SkinIds();
    int n = int(skinIds.size());
    if (n == 0) return;
    // A current skin that is not in the list counts as position 0, so browsing still has a
    // starting point.
    auto at = std::find(skinIds.begin(), skinIds.end(), PrefInfo::GetCurrentSkin());
    int from = at == skinIds.end() ? 0 : int(at - skinIds.begin());
    // One lap at most: with nothing else to wear the walk comes back to where it began.
    for (int k = 1; k <= n; ++k) {
        // The added n keeps the index from going negative: with five skins, from 0 and step -1,
        // the remainder is -1, plus 5 gives 4, the last skin.
        int i = ((from + step * k) % n + n) % n;
        // Locked skins are passed over, so one press may move several places.
        if (!MayWear(skinIds[size_t(i)])) continue;
        index = i;
        PrefInfo::SetCurrentSkin(skinIds[size_t(i)], 0);
        SetSkin();
        return;
    }
}

void Home::Left() {
    Browse(-1);
}

void Home::Right() {
    Browse(1);
}

void Home::SetSkin() {
    // The preview lasts for one call: the flag is cleared here, and the next SetSkin hides the
    // offer and returns to the worn skin.
    if (isTrial) {
        isTrial = false; // the heroes preview the offered skin
    } else {
        HideTryButton();
        skin = SkinWardrobe::Worn(ItemList::Of(itemList.Get()));
    }
    for (size_t hero = 0; hero < 2; ++hero)
        Dress(hero, skin);
    // Any skin other than 0 brings the arrows up, even if SetUp hid them, so the player can browse
    // away from it. Nothing here hides them again.
    if (skin != 0) {
        SetShown(leftObj, true);
        SetShown(rightObj, true);
    }
    PlayHomeAnimations(skin);
}

// Hero indexes start at 0 but skin names at 1: hero 0 with id 5 asks for 5_1 and falls back to
// 0_1, while its fairy falls back to 1. A hero or fairy that is missing from its list is skipped.
void Home::Dress(size_t hero, int id) {
    std::string part(1, '_');
    part += std::to_string(hero + 1);
    if (hero < heroAnims.size())
        if (engine::SkeletonGraphic* anim = heroAnims[hero].Get())
            Wear(*anim, std::to_string(id) + part, std::to_string(0) + part);
    if (hero < fairyAnims.size())
        if (engine::SkeletonGraphic* fairy = fairyAnims[hero].Get())
            Wear(*fairy, std::to_string(id) + part, std::to_string(hero + 1));
}

// Skins 100, 101 and 102 have home animations of their own, and all others loop idle1. Either hero
// may be absent, so each is tested separately.
void Home::PlayHomeAnimations(int id) {
    engine::SkeletonGraphic* one = heroAnims.size() > 0 ? heroAnims[0].Get() : nullptr;
    engine::SkeletonGraphic* two = heroAnims.size() > 1 ? heroAnims[1].Get() : nullptr;
    std::string name = std::to_string(id);
    if (id == 101) {
        if (one) {
            Play(*one, "101_1_idle_home", false);
            Queue(*one, "idle1", true, 0);
        }
        if (two) {
            // The second hero idles first and gets its special animation queued with a delay of 1,
            // so the two do not perform together. Both end on a looping idle1.
            two->SetAnimation("idle1", false);
            Queue(*two, "101_2_idle_home", false, 1);
            Queue(*two, "idle1", true, 0);
        }
    } else if (id == 100 || id == 102) {
        if (one) Play(*one, name + "_1_idle_home", true);
        if (two) Play(*two, name + "_2_idle_home", true);
        if (id == 102) {
            if (one) Queue(*one, "idle1", true, 0);
            if (two) Queue(*two, "idle1", true, 0);
        }
    } else {
        if (one) one->SetAnimation("idle1", true);
        if (two) two->SetAnimation("idle1", true);
    }
}

void Home::HideTryButton() {
    SetShown(tryBtn, false);
    if (!bubbleObjs.empty()) SetShown(bubbleObjs[0], false);
}

void Home::Hide() {
    // An inactive screen cannot play its hiding animation, so only the start flag is reset.
    if (!gameObject->ActiveInHierarchy()) {
        isStarted = false;
        return;
    }
    engine::Animator* animator = GetComponent<engine::Animator>();
    // The trigger is used only when the animator can run and its controller has a "hide"
    // parameter. Otherwise the screen would stay visible, so it is switched off directly.
    if (animator && animator->IsActiveAndEnabled() && animator->controller &&
        animator->controller->FindParameter("hide") >= 0)
        animator->SetTrigger("hide");
    else
        gameObject->SetActive(false); // nothing would play the hiding animation
}

// Activates the object before dressing the heroes. SetSkin also uses up a trial preview left
// waiting by SetUp.
void Home::Show() {
    gameObject->SetActive(true);
    isStarted = false;
    SetSkin();
}

// Switches off at once, without the animation that Hide prefers.
void Home::Deactive() {
    gameObject->SetActive(false);
    isStarted = false;
}

void Home::ClearALl() {
    // DeleteAll clears the stored preferences as a whole, not just this screen's, so it runs only
    // where developer switches are allowed.
    if (!DeveloperSwitches::allowed) return;
    engine::Prefs::DeleteAll();
}

} // namespace game
