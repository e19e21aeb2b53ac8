/*
 * Lays out one pop-up for several reward flows and settles it on claim. The two fields skin and
 * coin carry the state from the layout to OnClaim: a skin other than -1 is awarded, a skin of -1
 * with a positive coin credits coins, and -1 in both only closes. Each of the three set-up methods
 * therefore writes both fields, so nothing from an earlier layout is paid out. Claim goes through
 * a rewarded ad and then calls OnClaim, which also serves as the claim without an ad.
 */
#include "game/ui/RewardPanel.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/fx/EffectManager.h"
#include "game/fx/RewardEffect.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/UiHooks.h"

#include <algorithm>
#include <charconv>

namespace game {

namespace {
constexpr int kDuplicateSkinCoins = 1000;
constexpr int kFlyingCoins = 10;
// The fly-in target number of the reward panel's coins.
constexpr int kCoinTarget = 0;

std::string Underscored(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

// The skin becomes owned and worn; a trial running meanwhile is over.
void GiveSkin(int skin) {
    if (!SkinWardrobe::Award(ItemList::Instance.Get(), skin, "RewardPanel")) return;
    // The result's heroes are redrawn only when the award went through.
    if (ResultPanel* result = ResultPanel::Instance.Get()) result->UpdateHero();
}

void HideBanner() {
    if (MasterControl* hub = MasterControl::Instance.Get()) hub->HideBanner();
}
} // namespace

void RewardPanel::Describe(engine::ComponentTypeBuilder<RewardPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, redAnim, blueAnim, rewardSFX, coinObj, getBtn, skipBtn, claimBtn, coinText,
                  rewardText, skipText, coinTarget);
    ENGINE_METHODS(b, Claim, OnClaim);
}

void RewardPanel::PostInit() {
    ClaimInstance(this);
}

void RewardPanel::OnDestroy() {
    ReleaseInstance(this);
}

// Skin 5 puts "5_1" on the blue hero and "5_2" on the red one. Both are activated first because
// ShowCoins may have hidden them in an earlier layout.
void RewardPanel::ShowHeroes(int skinId, const char* animation) {
    std::string id = std::to_string(skinId);
    if (engine::SkeletonGraphic* blue = blueAnim.Get()) {
        blue->gameObject->SetActive(true);
        blue->SetSkin(id + "_1");
        blue->SetAnimation(animation, true);
    }
    if (engine::SkeletonGraphic* red = redAnim.Get()) {
        red->gameObject->SetActive(true);
        red->SetSkin(id + "_2");
        red->SetAnimation(animation, true);
    }
}

void RewardPanel::ShowButtons(bool ad) {
    SetShown(claimBtn, !ad);
    SetShown(skipBtn, ad);
    SetShown(getBtn, ad);
    HideBanner();
}

void RewardPanel::Celebrate() {
    EffectManager::StartFirework(2);
    UiHooks::PlayClip(rewardSFX, 1);
}

void RewardPanel::SetUp(int reward, bool ad) {
    Show();
    SetText(rewardText, ad ? "New Skins are available! Try now!" : "You've received new skins!!");
    SetText(skipText, PrefInfo::kSkinRescueSkip.Get());
    // The reward meter names no skin: it offers one the player lacks, or, with every skin
    // owned, their worth in coins.
    if (reward < 0) reward = SkinNotOwned();
    skin = reward;
    coin = -1;
    if (reward < 0) {
        coin = kDuplicateSkinCoins;
        SetText(rewardText, "A gift of coins for you!");
        ShowCoins();
    } else {
        SetShown(coinObj, false);
        ShowHeroes(reward, reward == 2 ? "run2" : "run");
    }
    ShowButtons(ad);
}

// Ownership is tested in list order, so the result stays the same until the player gains that
// skin. With a catalogue present the skeleton is not consulted, even when every listed skin is
// owned.
int RewardPanel::SkinNotOwned() const {
    // The catalogue knows which skins may be given; the skeleton may hold others.
    if (const ItemList* list = ItemList::Instance.Get()) {
        for (const Item& item : list->skinList)
            if (!PrefInfo::IsUnlocked(item.id, 0)) return item.id;
        return -1;
    }
    engine::SkeletonGraphic* hero = blueAnim.Get();
    const auto* data = hero ? hero->SkeletonDataAsset().get() : nullptr;
    if (!data) return -1;
    // The heroes' skins are named id + "_1" and id + "_2".
    for (const auto& s : data->skins) {
        const std::string& name = s->name;
        // Three characters are the least that can hold a digit and the suffix. Matching only "_1"
        // considers each pair of heroes once.
        if (name.size() < 3 || name.compare(name.size() - 2, 2, "_1") != 0) continue;
        int id = 0;
        auto [end, error] = std::from_chars(name.data(), name.data() + name.size() - 2, id);
        // The whole part before the suffix must be a number: "12_1" gives 12, while "1x_1" stops
        // early at the x and is passed over.
        if (error != std::errc() || end != name.data() + name.size() - 2) continue;
        if (id >= 0 && !PrefInfo::IsUnlocked(id, 0)) return id;
    }
    return -1;
}

void RewardPanel::ShowCoins() {
    if (engine::SkeletonGraphic* blue = blueAnim.Get()) blue->gameObject->SetActive(false);
    if (engine::SkeletonGraphic* red = redAnim.Get()) red->gameObject->SetActive(false);
    SetShown(coinObj, true);
    SetText(coinText, std::string("+").append(std::to_string(coin)));
}

void RewardPanel::SetUpGrant(int granted) {
    Show();
    // Tested before GiveSkin below, which would make the skin owned and turn each grant into
    // coins.
    if (PrefInfo::IsUnlocked(granted, 0)) {
        // A skin the player has already: its worth in coins instead, credited on claim.
        skin = -1;
        coin = kDuplicateSkinCoins;
        ShowCoins();
    } else {
        skin = granted;
        coin = -1;
        SetShown(coinObj, false);
        SetText(rewardText, "You've received new skins!!");
        ShowHeroes(granted, "run");
        // Given as the panel opens, so the skin does not depend on the claim button being pressed.
        // The skin field stays set, so OnClaim takes its skin branch.
        GiveSkin(granted);
        Celebrate();
    }
    ShowButtons(false);
}

void RewardPanel::SetUp_Notify(int given) {
    Show();
    // The skin is given already: a claim here only closes, and grants nothing an earlier
    // layout left behind.
    skin = -1;
    coin = -1;
    SetText(rewardText, "You've received new skins!!");
    SetShown(coinObj, false);
    ShowHeroes(given, "run");
    std::string label = PrefInfo::kSkinRescueSkip.Get();
    SetText(skipText, label);
    FireBaseManager::Log("SkinRescue_" + Underscored(label));
    if (ResultPanel* result = ResultPanel::Instance.Get()) result->UpdateHero();
    Celebrate();
    ShowButtons(false);
}

void RewardPanel::FlyCoins() {
    // The counter that takes them: the win panel's when it is under this one.
    engine::Transform* to = coinTarget.Get();
    if (ResultPanel* result = ResultPanel::Instance.Get(); result && result->IsShown())
        to = result->coinTransform.Get();
    RewardEffect* fly = RewardEffect::Instance.Get();
    engine::GameObject* from = coinObj.Get();
    // Only the flight is skipped here; OnClaim has credited the coins before it calls this.
    if (!fly || !to || !from) return;
    fly->SetTarget(kCoinTarget, to);
    fly->SetUp(kFlyingCoins, from->transform, false, kCoinTarget);
}

void RewardPanel::Claim() {
    // The ad answers later, when the panel may be gone, so the callback holds a Ref and looks the
    // panel up again. Without an earned reward nothing is claimed and the panel stays open.
    engine::Ref<RewardPanel> self(this);
    MasterControl::RequestRewardedAd([self](bool earned) {
        RewardPanel* panel = self.Get();
        if (!earned || !panel) return;
        int claimed = panel->skin;
        panel->OnClaim();
        FireBaseManager::Log("ENDGAME_REWARD_SKIN_" + FireBaseManager::GetLevel(claimed));
    });
}

void RewardPanel::OnClaim() {
    if (skin == -1) {
        // Only a coin layout names an amount; the notice of a given skin grants nothing.
        if (coin > 0) {
            CoinManager::Credit(coin);
            FlyCoins();
        }
        // Spent, so a second call on the same layout credits nothing.
        coin = -1;
    } else {
        if (engine::SkeletonGraphic* blue = blueAnim.Get()) blue->SetAnimation("wavehand", true);
        if (engine::SkeletonGraphic* red = redAnim.Get()) red->SetAnimation("wavehand", true);
        GiveSkin(skin);
    }
    Celebrate();
    Close();
}

// Logs the decline text as shown, with spaces made underscores, so "not now" ends the event name
// as "not_now". It runs after a claim too, since OnClaim closes through here.
void RewardPanel::Close() {
    Panel::Close();
    std::string label;
    if (engine::Text* t = skipText.Get()) label = t->text;
    FireBaseManager::Log("SkinRescue_Close_" + Underscored(label));
}

} // namespace game
