/*
 * Fills a fixed set of cells with one catalogue tab at a time and decides which action buttons go
 * with the previewed skin. ChangePage calls ActiveTab, which assigns the entries and sets the
 * buttons for the tab, and then PreviewSkin, which refines them for one skin; the order matters
 * because PreviewSkin works on the cells and button states ActiveTab left. currentButton is the
 * cell that BuySelected, TryIt and PlayNow act on. Ad rewards arrive in callbacks that look the
 * panel up again through a Ref.
 */
#include "game/ui/ShopPanel.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/base/LevelCount.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/Home.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/ShopButton.h"
#include "game/ui/SkinHeroes.h"
#include "game/ui/UiHooks.h"

#include <string>

namespace game {

namespace {
// The fairy skin shows its fairies beside the preview.
constexpr int kFairySkin = 100;

std::string AdsText(int count, int price) {
    std::string text = std::to_string(count);
    text += '/';
    text += std::to_string(price);
    text += " ADS";
    return text;
}

void Notify(int skin) {
    if (RewardPanel* notice = RewardPanel::Instance.Get())
        notice->SetUp_Notify(skin);
    else
        engine::Log::Warning("ShopPanel: no reward panel to announce skin ", skin);
}

// The preview plays the cheer when the skeleton has it, and idles after.
void Cheer(engine::SkeletonGraphic& hero) {
    // Without skeleton data or a "victory" animation the hero goes straight to the idle loop.
    // Otherwise the cheer plays once and the idle is queued behind it.
    const auto& data = hero.SkeletonDataAsset();
    if (data && data->FindAnimation("victory")) {
        hero.SetAnimation("victory", false);
        hero.AddAnimation("idle1", true, 0);
    } else {
        hero.SetAnimation("idle1", true);
    }
}
} // namespace

void ShopPanel::Describe(engine::ComponentTypeBuilder<ShopPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, buttons, playText, adCountText, priceText, itemList, blueAnim, redAnim,
                  purchaseSFX, topBtns, topUnSelectBtns, buyBtn, adBtn, selectBtn, selectedBtn,
                  playBtn, fairy1, fairy2, tryBtn, tryingBtn, holder, prices);
    ENGINE_STATE(b, type, currentButton, currentTab, isInit);
    ENGINE_METHODS(b, SetUp, ChangePage, PlayNow, TryIt, BuyRandom, BuySelected, Close);
}

void ShopPanel::PostInit() {
    ClaimInstance(this);
    // Prices set on the component win; the defaults fill in only an empty list.
    if (prices.empty()) prices = SkinWardrobe::DefaultPrices();
    isInit = true;
}

void ShopPanel::OnDestroy() {
    ReleaseInstance(this);
}

const ItemList* ShopPanel::Catalogue() const {
    return ItemList::Of(itemList.Get());
}

int ShopPanel::CurrentPrice() const {
    return SkinWardrobe::NextPrice(prices);
}

void ShopPanel::SetUp() {
    Home* home = Home::Instance.Get();
    // The flag is shared with the other home screens: a raised one means something is already
    // starting. It stays raised until Deactive or PlayNow lowers it.
    if (home && home->isStarted) return;
    if (home) home->isStarted = true;
    const ItemList* list = Catalogue();
    if (!list) engine::Log::Error("ShopPanel: no skin catalogue; the shop is empty");
    // The stored skin is checked before Worn is read below, as Worn chooses the opening tab.
    // Without a catalogue the shop still opens, on tab 0 with no cells.
    SkinWardrobe::CheckStored(list);
    Show();
    ChangePage(list ? list->GetType(SkinWardrobe::Worn(list)) : 0);
    if (MasterControl* hub = MasterControl::Instance.Get()) hub->ShowBanner();
}

void ShopPanel::Close() {
    if (MasterControl* hub = MasterControl::Instance.Get()) hub->HideBanner();
    Panel::Close();
}

void ShopPanel::Deactive() {
    Panel::Deactive();
    // Lowers the flag SetUp raised; left up, it would make the next SetUp return at once.
    if (Home* home = Home::Instance.Get()) home->isStarted = false;
}

void ShopPanel::ChangePage(int tab) {
    // Each tab has a selected and an unselected button, and one of the two shows: on tab 1 of 3,
    // topBtns[1] is visible along with topUnSelectBtns 0 and 2.
    for (size_t i = 0; i < topBtns.size(); ++i)
        SetShown(topBtns[i], int(i) == tab);
    for (size_t i = 0; i < topUnSelectBtns.size(); ++i)
        SetShown(topUnSelectBtns[i], int(i) != tab);
    if (engine::ScrollRect* grid = holder.Get()) grid->ResetToOrigin();
    ActiveTab(tab);
    // Runs after ActiveTab, which has just refilled the cells. When the worn skin is on another
    // tab, no cell matches and currentButton ends up empty.
    PreviewSkin(PrefInfo::GetCurrentSkin());
}

std::vector<ShopButton*> ShopPanel::ShownCells() const {
    std::vector<ShopButton*> cells;
    for (const auto& ref : buttons) {
        ShopButton* cell = ref.Get();
        // Stops at the first missing or hidden cell, so the shown cells must be contiguous from
        // the start of buttons; any cell after a gap is left out of selection, preview and random
        // purchase.
        if (!cell || !cell->gameObject->ActiveSelf()) break;
        cells.push_back(cell);
    }
    return cells;
}

void ShopPanel::ActiveTab(int tab) {
    currentTab = tab;
    if (tab == Item::kCoinSkin) SetText(priceText, std::to_string(CurrentPrice()) + "<sprite=0>");
    currentButton.Reset();
    const ItemList* list = Catalogue();
    std::vector<const Item*> entries = list ? list->Get(tab) : std::vector<const Item*>{};
    int worn = PrefInfo::GetCurrentSkin();
    // Stays true for a tab that shows no cells, which hides the buy, ad and play buttons below.
    bool allOwned = true;
    for (size_t i = 0; i < buttons.size(); ++i) {
        ShopButton* cell = buttons[i].Get();
        if (!cell) continue;
        // Entry i goes to cell i. Surplus cells are hidden, and surplus entries have no cell and
        // are only reported in the warning below.
        bool shown = i < entries.size() && entries[i]->isActive;
        cell->gameObject->SetActive(shown);
        if (!shown) continue;
        cell->SetUp(entries[i]->id, 0, *entries[i]);
        if (entries[i]->id == worn) currentButton = cell;
        allOwned = allOwned && cell->isUnlocked;
    }
    if (entries.size() > buttons.size())
        engine::Log::Warning("ShopPanel: tab ", tab, " lists ", entries.size(), " skins for ",
                             buttons.size(), " cells");
    for (ShopButton* cell : ShownCells())
        cell->SetSelected(cell == currentButton.Get());

    // Both start hidden, and the branches below turn on what the tab needs. PreviewSkin may change
    // the choice again afterwards.
    SetShown(selectedBtn, false);
    SetShown(playBtn, false);
    // Here the current cell is the one with the worn skin, if this tab has it. With skins still to
    // get, the ad tab shows its button only when there is such a cell, and the milestone tab then
    // chooses between the selected mark and the ad and play buttons.
    ShopButton* current = currentButton.Get();
    if (!allOwned) {
        SetShown(adBtn, tab == Item::kAdSkin);
        SetShown(buyBtn, tab == Item::kCoinSkin);
        SetShown(playBtn, tab == Item::kMilestoneSkin);
        if (tab == Item::kAdSkin && !current) SetShown(adBtn, false);
        if (tab == Item::kMilestoneSkin) {
            if (!current) {
                SetShown(adBtn, false);
                SetShown(buyBtn, false);
                SetShown(playBtn, false);
            } else {
                SetShown(selectedBtn, current->isUnlocked);
                SetShown(adBtn, !current->isUnlocked);
                SetShown(playBtn, !current->isUnlocked);
            }
        }
    } else {
        SetShown(buyBtn, false);
        SetShown(playBtn, false);
        SetShown(adBtn, false);
    }
}

void ShopPanel::DressHeroes(int skin) {
    SkinHeroes::Dress(blueAnim.Get(), redAnim.Get(), skin, "idle1", true);
    // Dress starts the idle; Cheer then replaces it where the skeleton has the cheer.
    for (engine::SkeletonGraphic* anim : {blueAnim.Get(), redAnim.Get()})
        if (anim) Cheer(*anim);
    SetShown(fairy1, skin == kFairySkin);
    SetShown(fairy2, skin == kFairySkin);
}

void ShopPanel::ShowAdCount(const ShopButton& button) {
    SetText(adCountText, AdsText(PrefInfo::GetAdCount(button.id, 0), button.item.price));
}

// Shows a skin on the heroes and moves currentButton to its cell without changing what is worn. A
// skin absent from the tab leaves no current cell, so both try buttons are hidden while the buy
// button follows the tab.
void ShopPanel::PreviewSkin(int skin) {
    DressHeroes(skin);
    currentButton.Reset();
    for (ShopButton* cell : ShownCells()) {
        bool previewed = cell->item.id == skin;
        if (previewed) currentButton = cell;
        cell->SetPreview(previewed);
    }
    ShopButton* current = currentButton.Get();
    int trial = PrefInfo::GetTrialSkin();
    bool onTrial = current && current->id == trial;
    bool owned = current && SkinWardrobe::IsOwned(current->id);

    // The source decides the text, in order: daily gift, spin, then level. An unlock level below
    // the player's normal level can be fetched with an ad; one equal to it or above still shows
    // the level to reach.
    if (current && current->item.type == Item::kMilestoneSkin) {
        SetShown(selectedBtn, owned && !onTrial);
        SetShown(adBtn, false);
        SetShown(playBtn, false);
        if (!owned) {
            const Item& item = current->item;
            if (item.isDailyGift) {
                SetText(playText, "Daily Gift Only");
                SetShown(playBtn, true);
            } else if (item.isSpin) {
                SetText(playText, "Spin Only");
                SetShown(playBtn, true);
            } else if (item.UnlockLevel() < LevelCount::NormalLevel()) {
                SetShown(adBtn, true);
                SetText(adCountText, "GET IT");
            } else {
                SetShown(playBtn, true);
                SetText(playText, "Unlock at lv." + item.name);
            }
        }
    }

    // Read from the widget, not from a field, so it must come after the milestone block above,
    // which may just have switched the button.
    bool adShown = adBtn.Get() && adBtn->ActiveSelf();
    // No trial is offered without a cell, for a skin owned outright, or on the milestone tab while
    // the ad button is up. Otherwise exactly one of the two try buttons shows.
    if (!current || (owned && !onTrial) || (currentTab == Item::kMilestoneSkin && adShown)) {
        SetShown(tryBtn, false);
        SetShown(tryingBtn, false);
    } else {
        SetShown(tryBtn, !onTrial);
        SetShown(tryingBtn, onTrial);
    }

    if (current && current->item.type == Item::kAdSkin) {
        SetShown(selectedBtn, owned && !onTrial);
        // A skin on trial still shows its ad progress, so it can be earned while it is worn. After
        // 1 of 3 ads the text reads "1/3 ADS".
        if (onTrial || !owned) {
            SetShown(adBtn, true);
            ShowAdCount(*current);
            return;
        }
        SetShown(adBtn, false);
    } else if (currentTab == Item::kMilestoneSkin) {
        SetShown(buyBtn, false);
    }
}

// Unlike PreviewSkin this wears an owned skin. For one not owned it shows a single way to get it:
// coins for a coin skin, an ad for the rest.
void ShopPanel::SetSelected(ShopButton* button) {
    if (!button) return;
    for (ShopButton* cell : ShownCells())
        cell->SetSelected(cell == button);
    SetShown(buyBtn, false);
    SetShown(adBtn, false);
    bool owned = SkinWardrobe::IsOwned(button->id);
    if (!owned) {
        SetShown(button->item.type == Item::kCoinSkin ? buyBtn : adBtn, true);
    } else {
        SkinWardrobe::Wear(button->id);
        ActiveTab(type);
    }
    DressHeroes(button->id);
    if (button->item.type == Item::kAdSkin) ShowAdCount(*button);
}

void ShopPanel::CountAd(ShopButton& button) {
    int count = SkinWardrobe::AddAd(button.id);
    SetSelected(&button);
    // With a price of 3, a count of 1 or 2 only refreshes the text through SetSelected, and a
    // count of 3 unlocks the skin.
    if (count < button.item.price) return;
    button.Unlock();
    Notify(button.id);
    ActiveTab(currentTab);
    // ActiveTab has just hidden selectedBtn and set adBtn for the tab, so these two lines have to
    // follow it.
    SetShown(adBtn, false);
    SetShown(selectedBtn, true);
}

void ShopPanel::BuySelected() {
    ShopButton* asking = currentButton.Get();
    if (!asking) return;
    // The answer credits the cell that asked, whichever the player looks at by then.
    engine::Ref<ShopButton> asked(asking);
    engine::Ref<ShopPanel> self(this);
    MasterControl::RequestRewardedAd([self, asked](bool earned) {
        ShopPanel* shop = self.Get();
        ShopButton* button = asked.Get();
        // An ad not earned, or a panel or cell destroyed meanwhile, counts nothing.
        if (!earned || !shop || !button) return;
        shop->CountAd(*button);
    });
}

void ShopPanel::BuyRandom() {
    // The number of purchases so far sets the price. It is kept in n so that the price and the log
    // event refer to the same purchase.
    int n = PrefInfo::kBuyCount.Get();
    int price = SkinWardrobe::Price(prices, n);
    CoinManager* wallet = CoinManager::Instance.Get();
    if (!wallet) {
        engine::Log::Warning("ShopPanel: no coin wallet; nothing is sold");
        return;
    }
    if (wallet->GetCoin() < price) {
        if (CoinShopPanel* coins = CoinShopPanel::Instance.Get())
            coins->SetUp();
        else
            engine::Log::Warning("ShopPanel: not enough coins, and no coin shop to open");
        return;
    }
    // Only locked cells of the tab on screen can be drawn. The list is built before any coins are
    // taken, so a tab with nothing left to sell costs nothing.
    std::vector<ShopButton*> candidates;
    for (ShopButton* cell : ShownCells())
        if (!cell->isUnlocked) candidates.push_back(cell);
    if (candidates.empty()) {
        if (MessagePanel* message = MessagePanel::Instance.Get())
            message->SetUp("You already unlocked everything", "MESSAGE");
        return;
    }
    UiHooks::PlayClip(purchaseSFX, 1);
    wallet->AddCoin(-price);
    ShopButton* won = candidates[size_t(engine::Random::Range(0, int(candidates.size()) - 1))];
    won->Unlock();
    Notify(won->id);
    FireBaseManager::Log("UNLOCK_SKIN_" + std::to_string(n));
    // Stored before ActiveTab, which prints the price again and so comes last.
    PrefInfo::kBuyCount.Set(n + 1);
    ActiveTab(Item::kCoinSkin);
}

void ShopPanel::TryIt() {
    ShopButton* asking = currentButton.Get();
    if (!asking) return;
    // The id goes into the answer rather than the cell, so the trial is for the skin asked for
    // even if the cells have been refilled since.
    int skin = asking->id;
    engine::Ref<ShopPanel> self(this);
    MasterControl::RequestRewardedAd([self, skin](bool earned) {
        ShopPanel* shop = self.Get();
        if (!earned || !shop) return;
        SetShown(shop->tryingBtn, true);
        SetShown(shop->tryBtn, false);
        // The trial starts before RefreshScreens below, so the screens redraw with it in effect.
        SkinWardrobe::StartTrial(skin);
        Notify(skin);
        shop->Close();
        SkinHeroes::RefreshScreens();
        FireBaseManager::Log("Mone_Shop_TryIt_" + FireBaseManager::GetLevel(skin));
    });
}

void ShopPanel::PlayNow() {
    // Taken before Close, so the choice below does not depend on what closing does to the panel.
    ShopButton* current = currentButton.Get();
    Close();
    if (current && (current->item.isDailyGift || current->item.isSpin)) {
        // The daily reward and the spin wheel open here once they exist.
        if (MessagePanel* message = MessagePanel::Instance.Get()) message->ShowComingSoon();
        return;
    }
    if (Home* home = Home::Instance.Get()) {
        // Deactive lowers this flag too; doing it here makes sure it is down before Home is asked
        // to play.
        home->isStarted = false;
        home->PlayNow();
    }
}

} // namespace game
