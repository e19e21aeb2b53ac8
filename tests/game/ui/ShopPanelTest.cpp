/*
 * Plays through the skin shop in the real main scene: tabs, ad purchases, milestone unlocks,
 * random coin purchases and trials. A test writes the player's stored values, calls Open to boot
 * and enter the shop from the home screen, then taps by path and checks the stored values against
 * what the shop displays. Ownership lives in "Lock_0_<id>", the worn skin in "Skin0" and ads
 * watched in "AdCount<id>_0". Those values go in before Open, since booting and opening read them.
 * The clock and the wardrobe's run state outlive a scene, so TearDown resets both.
 */
#include "game/ui/ShopPanel.h"
#include "../MainSceneFixture.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/Home.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/ShopButton.h"

#include <string>
#include <vector>

using namespace game;
using engine::Prefs;

namespace {

// The shipped main scene and catalogue: ad skins 0, 2 (3 ads), 7 (3 ads) and more; milestone
// skins 102 (level 10), 104 (level 20), ..., 100 (spin) and 101 (daily gift); nine coin skins.
class ShopPanelTest : public game_test::MainSceneFixture {
protected:
    static constexpr const char* kShop = "Canvas/Panels/ShopPanel";

    void TearDown() override {
        // An empty value gives the real clock back; a fixed time left behind would reach the tests
        // that follow.
        engine::DateTime::SetNowForTests(std::nullopt);
        SkinWardrobe::ResetRun();
        MainSceneFixture::TearDown();
    }
    // Boots with the stored values set, then opens the shop from the home screen's button.
    void Open() {
        Boot();
        // A failed ASSERT in Boot returns only from Boot, so without this check the press below
        // would go looking in a scene that did not load.
        if (HasFatalFailure()) return;
        Press("Canvas/Menu/Home/Shop");
        ASSERT_TRUE(Shown(kShop));
    }
    std::string Path(const std::string& rest) const { return std::string(kShop) + "/Box/" + rest; }
    std::string Cell(int i) const { return "Grid/Content/Cell" + std::to_string(i); }
    std::string TextOf(const std::string& rest) const {
        auto* t = FindComponent<engine::Text>(Path(rest));
        // A missing text yields a marker with its path, so a comparison fails with a readable
        // message and no null pointer is followed.
        return t ? t->GetText() : "<missing " + rest + ">";
    }
    bool On(const std::string& rest) const { return Shown(Path(rest)); }
    // Takes a full scene path, while Tap takes one relative to the shop's box. The frame
    // afterwards lets the screen react before anything is read.
    void Press(const std::string& path) {
        auto* button = FindComponent<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        button->Press();
        Frame();
    }
    void Tap(const std::string& rest) { Press(Path(rest)); }
    // A rewarded ad asked for now, watched to its end.
    void WatchAd() { Seconds(12); }
    // The buttons of the action row that show.
    std::string Actions() const {
        // Names are joined in the fixed order of the list below, so a test compares the whole row
        // at once: "Ad Try" also proves that Buy and Play are hidden. No visible button gives an
        // empty string.
        std::string shown;
        for (const char* name : {"Buy", "Ad", "Play", "Selected", "Try", "Trying"})
            if (On(std::string("Actions/") + name))
                shown += std::string(shown.empty() ? "" : " ") + name;
        return shown;
    }
};

TEST_F(ShopPanelTest, OpensOnTheTabOfTheWornSkinWithTheWornCellCurrent) {
    // The tab follows the kind of the worn skin and the cell its place in that tab: skin 7 is the
    // third ad skin (tab 0, cell 2), skin 104 the second milestone skin (tab 1, cell 1), skin 4
    // the first coin skin (tab 2, cell 0).
    struct Case {
        int worn;
        int tab;
        int cell;
    } cases[] = {{0, 0, 0}, {7, 0, 2}, {4, 2, 0}, {104, 1, 1}, {101, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worn);
        // A fresh store for each case, so that skins unlocked by the one before do not carry over.
        Prefs::SetStore(nullptr);
        Prefs::SetInt("Lock_0_" + std::to_string(c.worn), 1);
        Prefs::SetInt("Skin0", c.worn);
        Open();
        ASSERT_FALSE(HasFatalFailure());
        for (int tab = 0; tab < 3; ++tab) {
            std::string header = "Tabs/Tab" + std::to_string(tab);
            EXPECT_EQ(On(header + "/On"), tab == c.tab);
            EXPECT_EQ(On(header + "/Off"), tab != c.tab);
        }
        EXPECT_EQ(ShopPanel::Instance->currentTab, c.tab);
        EXPECT_EQ(ShopPanel::Instance->currentButton.Get(),
                  FindComponent<ShopButton>(Path(Cell(c.cell))));
        EXPECT_EQ(TextOf(Cell(c.cell) + "/Name"), "USING");
        // The preview wears the skin, or the starting look where the skeleton lacks it.
        auto* blue = FindComponent<engine::SkeletonGraphic>(Path("Stage/Blue"));
        // Skeleton looks are named after the skin id, so skin 7 is looked up as "7_1"; "0_1" is
        // the starting look.
        std::string look = std::to_string(c.worn) + "_1";
        if (!blue->SkeletonDataAsset()->FindSkin(look)) look = "0_1";
        EXPECT_EQ(blue->SkinName(), look);
    }
}

TEST_F(ShopPanelTest, AnAdSkinIsOwnedWornAndAnnouncedAtItsLastAd) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Tap(Cell(1)); // skin 2, three ads
    EXPECT_EQ(Actions(), "Ad Try");
    EXPECT_EQ(TextOf("Actions/Ad/Label"), "0/3 ADS");
    EXPECT_EQ(Prefs::GetInt("Skin0"), 0); // a locked skin is only looked at
    for (int ad = 1; ad <= 3; ++ad) {
        Tap("Actions/Ad");
        WatchAd();
        // Each ad is counted as soon as it ends, while the skin is owned only once the count
        // reaches three.
        EXPECT_EQ(Prefs::GetInt("AdCount2_0"), ad);
    }
    EXPECT_EQ(Prefs::GetInt("Lock_0_2"), 1);
    EXPECT_EQ(Prefs::GetInt("Skin0"), 2);
    EXPECT_TRUE(RewardPanel::Instance->IsShown());
    EXPECT_EQ(Count("SHOP_BUY_HERO_2"), 1);
    EXPECT_EQ(Actions(), "Selected");
    EXPECT_EQ(TextOf(Cell(1) + "/Name"), "USING");
}

TEST_F(ShopPanelTest, AnAdAnsweredAfterMovingOnCreditsTheSkinThatAskedForIt) {
    // Two of the three ads are already counted, so the single ad watched here completes the
    // purchase.
    Prefs::SetInt("AdCount2_0", 2);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Tap(Cell(1));
    Tap("Actions/Ad");
    Tap(Cell(2)); // skin 7, while the ad plays
    WatchAd();
    EXPECT_EQ(Prefs::GetInt("AdCount2_0"), 3);
    EXPECT_EQ(Prefs::GetInt("AdCount7_0"), 0);
    EXPECT_EQ(Prefs::GetInt("Lock_0_2"), 1);
    // Stricter than reading a zero: nothing may have been written for the skin that was merely
    // selected meanwhile.
    EXPECT_FALSE(Prefs::HasKey("Lock_0_7"));
}

TEST_F(ShopPanelTest, AMilestoneSkinOpensForAdsOnceItsLevelIsPassed) {
    // Skin 104 belongs to level 20. A stored progress of 20 still leaves it locked; 21 means level
    // 20 is behind the player.
    struct Case {
        int progress;
        std::string actions, label;
    } cases[] = {{20, "Play Try", "Unlock at lv.20"}, {21, "Ad", "GET IT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        Prefs::SetStore(nullptr);
        Prefs::SetInt("TotalUnlockedLevel_Block", c.progress);
        Open();
        ASSERT_FALSE(HasFatalFailure());
        Tap("Tabs/Tab1/Off");
        Tap(Cell(1)); // skin 104
        EXPECT_EQ(Actions(), c.actions);
        EXPECT_EQ(TextOf(c.progress == 21 ? "Actions/Ad/Label" : "Actions/Play/Label"), c.label);
    }
    // The shop is still open on the milestone tab from the last case. Cells 4 and 5 hold skins 100
    // and 101, which level progress does not open.
    Tap(Cell(4));
    EXPECT_EQ(TextOf("Actions/Play/Label"), "Spin Only");
    Tap(Cell(5));
    EXPECT_EQ(TextOf("Actions/Play/Label"), "Daily Gift Only");
}

TEST_F(ShopPanelTest, TheRandomPurchaseSpendsTheRisingPriceOrOpensTheCoinShop) {
    // One coin short of the first price, 20000.
    Prefs::SetInt("Coin", 19999);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Tap("Tabs/Tab2/Off");
    EXPECT_EQ(TextOf("Actions/Buy/Label"), "20000<sprite=0>");
    Tap("Actions/Buy");
    EXPECT_TRUE(CoinShopPanel::Instance->IsShown());
    EXPECT_EQ(Prefs::GetInt("Coin"), 19999);
    EXPECT_EQ(Prefs::GetInt("BuyCount"), 0);
    CoinShopPanel::Instance->Close();
    Seconds(1);

    // 19999 + 1 + 40000 makes 60000, exactly the first two prices: 20000 leaves 40000, and the
    // second purchase at 40000 leaves nothing.
    CoinManager::Instance->AddCoin(1 + 40000);
    Tap("Actions/Buy");
    EXPECT_EQ(Prefs::GetInt("Coin"), 40000);
    EXPECT_EQ(Prefs::GetInt("BuyCount"), 1);
    EXPECT_EQ(Count("UNLOCK_SKIN_0"), 1);
    // The skin is drawn at random, so its id is read back from what is now worn, and then checked
    // for its kind and ownership.
    int bought = Prefs::GetInt("Skin0");
    EXPECT_EQ(ItemList::Instance->GetType(bought), Item::kCoinSkin) << bought;
    EXPECT_EQ(Prefs::GetInt("Lock_0_" + std::to_string(bought)), 1);
    EXPECT_EQ(TextOf("Actions/Buy/Label"), "40000<sprite=0>");
    RewardPanel::Instance->Close();
    Seconds(1);

    Tap("Actions/Buy");
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_EQ(Prefs::GetInt("BuyCount"), 2);
    int owned = 0;
    for (const Item* item : ItemList::Instance->Get(Item::kCoinSkin))
        owned += Prefs::GetInt("Lock_0_" + std::to_string(item->id));
    // Two purchases must give two different skins; drawing an owned one again would leave the sum
    // at 1.
    EXPECT_EQ(owned, 2);
    RewardPanel::Instance->Close();
    Seconds(1);

    // Everything owned: nothing more to sell, nothing spent.
    for (const Item* item : ItemList::Instance->Get(Item::kCoinSkin))
        Prefs::SetInt("Lock_0_" + std::to_string(item->id), 1);
    // The locks were written straight to the store, so the tab is activated again to make the
    // action row catch up.
    ShopPanel::Instance->ActiveTab(Item::kCoinSkin);
    EXPECT_EQ(Actions(), "");
    // With coins to spare, only the lack of skins can stop the purchase.
    CoinManager::Instance->UpdateCoin(500000);
    // Called directly because the Buy button is hidden by now; the method itself must still refuse
    // and show a message.
    ShopPanel::Instance->BuyRandom();
    Frame();
    EXPECT_TRUE(MessagePanel::Instance->IsShown());
    EXPECT_EQ(Prefs::GetInt("Coin"), 500000);
    EXPECT_EQ(Prefs::GetInt("BuyCount"), 2);
}

TEST_F(ShopPanelTest, TryingASkinWearsItForTheTrialAndClosesTheShop) {
    Prefs::SetInt("Lock_0_7", 1);
    // Wearing 7 and not the starting skin 0 proves that the skin to return to is really
    // remembered.
    Prefs::SetInt("Skin0", 7);
    // The clock is fixed so that the stored start time can be compared as exact text.
    engine::DateTime::SetNowForTests(engine::DateTime(2027, 1, 3, 10, 0, 0));
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Tap(Cell(1));
    Tap("Actions/Try");
    WatchAd();
    EXPECT_EQ(Prefs::GetInt("TrialSkin"), 2);
    EXPECT_EQ(Prefs::GetInt("BeforeTrialSkin"), 7);
    EXPECT_EQ(Prefs::GetInt("Skin0"), 2);
    EXPECT_EQ(Prefs::GetString("LastTrialTime"), "2027-01-03 10:00:00");
    EXPECT_EQ(Count("Mone_Shop_TryIt_002"), 1);
    EXPECT_FALSE(Shown(kShop));
    auto* hero = FindComponent<engine::SkeletonGraphic>("Canvas/Menu/Home/Heroes/Hero1");
    EXPECT_EQ(hero->SkinName(), "2_1");

    // Back in the shop the skin on trial is worn but still for sale.
    RewardPanel::Instance->Close();
    Seconds(1);
    // Fills the shop in again without going through the home button. Skin 2 has no lock entry of
    // its own, so its ad button stays beside "Trying".
    ShopPanel::Instance->SetUp();
    Frame();
    EXPECT_EQ(Actions(), "Ad Trying");
    EXPECT_EQ(TextOf(Cell(1) + "/Name"), "USING");
}

TEST_F(ShopPanelTest, AWornSkinTheCatalogueLacksOpensTheShopOnTheStartingSkin) {
    // Id 55 is not in the catalogue. The stored value itself is put back to 0, not just the
    // display.
    Prefs::SetInt("Skin0", 55);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Prefs::GetInt("Skin0"), 0);
    EXPECT_EQ(ShopPanel::Instance->currentTab, 0);
    EXPECT_EQ(TextOf(Cell(0) + "/Name"), "USING");
}

} // namespace
