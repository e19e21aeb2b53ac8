/*
 * Offers a skin whose trial has ended for coins, for ads or for another trial. SetUp looks up the
 * skin, picks the buttons by its type and starts the delayed close button; the handlers then work
 * on the skin and prices it stored. Both ways of buying end in Keep followed by Close. The ad
 * handlers act only in the callback, after an earned reward and if the panel still exists.
 */
#include "game/ui/TrialExpriredPanel.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/SkinHeroes.h"
#include "game/ui/UiHooks.h"

#include <string>

namespace game {

namespace {
std::string Of(int count, int price) {
    std::string text = std::to_string(count);
    text += '/';
    text += std::to_string(price);
    return text;
}
} // namespace

void TrialExpriredPanel::Describe(engine::ComponentTypeBuilder<TrialExpriredPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, blueAnim, redAnim, itemList, rewardSFX, adCountText, priceText, iconImg,
                  adButton, coinBtn, tryBtn, tryBtn2, closeBtn);
    ENGINE_STATE(b, skin, coinPrices);
    ENGINE_METHODS(b, OnPurchaseCoin, OnPurchaseAd, OnTry, NoThank, Close);
}

void TrialExpriredPanel::PostInit() {
    ClaimInstance(this);
}

void TrialExpriredPanel::OnDestroy() {
    ReleaseInstance(this);
}

bool TrialExpriredPanel::SetUp() {
    const ShopPanel* shop = ShopPanel::Instance.Get();
    // The shop's own prices are used if it exists and has some, so both screens ask the same;
    // otherwise the defaults apply.
    coinPrices = shop && !shop->prices.empty() ? shop->prices : SkinWardrobe::DefaultPrices();
    skin = PrefInfo::GetTrialSkin();
    const ItemList* list = ItemList::Of(itemList.Get());
    const Item* item = list ? list->GetItemByID(skin) : nullptr;
    // Leaves before anything is shown, so the caller can tell from false that no panel opened.
    if (!item) {
        engine::Log::Warning("TrialExpriredPanel: skin ", skin,
                             " on trial is not in the catalogue; no offer");
        return false;
    }
    currentItem = *item;
    SetShown(closeBtn, false);
    if (engine::Image* icon = iconImg.Get()) {
        icon->gameObject->SetActive(item->previewIcon != nullptr);
        if (item->previewIcon) icon->SetSprite(item->previewIcon);
    }
    SetText(adCountText, Of(PrefInfo::GetAdCount(skin, 0), item->price));
    // A coin skin gets coinBtn and tryBtn, an ad skin adButton and tryBtn, and a skin of another
    // type only tryBtn2.
    bool coin = item->type == Item::kCoinSkin, ad = item->type == Item::kAdSkin;
    if (coin)
        SetText(priceText, std::to_string(SkinWardrobe::NextPrice(coinPrices)) + "<sprite=0>");
    SetShown(coinBtn, coin);
    SetShown(adButton, ad);
    SetShown(tryBtn, coin || ad);
    SetShown(tryBtn2, !coin && !ad);
    Show();
    // Started once shown: an inactive object runs no sequences.
    StopSequence(closing);
    closing = StartSequence(DoShowClose());
    SkinHeroes::Dress(blueAnim.Get(), redAnim.Get(), skin, "run", true);
    return true;
}

engine::Sequence TrialExpriredPanel::DoShowClose() {
    co_await engine::WaitRealSeconds(kCloseDelay);
    SetShown(closeBtn, true);
}

// If the award fails, the screens, the sound and the notice are all skipped. Closing is left to
// the callers.
void TrialExpriredPanel::Keep() {
    if (!SkinWardrobe::Award(ItemList::Of(itemList.Get()), skin, "TrialExpriredPanel")) return;
    SkinHeroes::RefreshScreens();
    UiHooks::PlaySfx("purchase", 1);
    if (RewardPanel* notice = RewardPanel::Instance.Get()) notice->SetUp_Notify(skin);
}

void TrialExpriredPanel::OnPurchaseCoin() {
    if (skin < 0) return;
    int n = PrefInfo::kBuyCount.Get();
    // The price depends on how many coin purchases came before, and the count is raised after
    // paying, so the next skin is priced one step further on.
    int price = SkinWardrobe::Price(coinPrices, n);
    CoinManager* wallet = CoinManager::Instance.Get();
    // Without a wallet or enough coins nothing is charged, and this panel stays open behind the
    // coin shop.
    if (!wallet || wallet->GetCoin() < price) {
        if (CoinShopPanel* coins = CoinShopPanel::Instance.Get())
            coins->SetUp();
        else
            engine::Log::Warning("TrialExpriredPanel: not enough coins, and no coin shop");
        return;
    }
    wallet->AddCoin(-price);
    FireBaseManager::Log("Mone_TrialExpired_" + FireBaseManager::GetLevel(skin));
    PrefInfo::kBuyCount.Set(n + 1);
    Keep();
    FireBaseManager::Log("Mone_Endgame_ReTrial_Buy");
    Close();
}

void TrialExpriredPanel::OnPurchaseAd() {
    // Skin and price are taken when the ad is requested, so the ad is counted for the skin offered
    // then.
    int offered = skin;
    int price = currentItem.price;
    engine::Ref<TrialExpriredPanel> self(this);
    MasterControl::RequestRewardedAd([self, offered, price](bool earned) {
        TrialExpriredPanel* panel = self.Get();
        if (!earned || !panel || offered < 0) return;
        int count = SkinWardrobe::AddAd(offered);
        // With a price of 5, a fourth ad shows 4/5 and leaves the panel open for another, while
        // the fifth awards the skin and closes it.
        if (count >= price) {
            panel->Keep();
            panel->Close();
            return;
        }
        UiHooks::PlaySfx("purchase", 1);
        SetText(panel->adCountText, Of(count, price));
    });
}

void TrialExpriredPanel::OnTry() {
    int offered = skin;
    engine::Ref<TrialExpriredPanel> self(this);
    MasterControl::RequestRewardedAd([self, offered](bool earned) {
        TrialExpriredPanel* panel = self.Get();
        if (!earned || !panel || offered < 0) return;
        // The trial starts before the screens are refreshed, so that they can pick up the skin.
        SkinWardrobe::StartTrial(offered);
        panel->Close();
        SkinHeroes::RefreshScreens();
        FireBaseManager::Log("Mone_Endgame_ReTrial_Continue");
    });
}

void TrialExpriredPanel::NoThank() {
    FireBaseManager::Log("Mone_Endgame_ReTrial_Nothank");
    Close();
}

} // namespace game
