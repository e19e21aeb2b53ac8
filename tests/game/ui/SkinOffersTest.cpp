/*
 * Follows the skin offers made outside the shop: after a win, when a trial runs out, on the home
 * screen and in the special-skin list. Win shows the result panel directly for a level, and Opened
 * tells which offer came with it; the tests then press its buttons, let the ad run and check
 * ownership, worn skin, trial state and logged events. Trials are timed by a clock the tests set,
 * so StartTrialAt fixes the start and a later SetNowForTests decides whether the next win finds
 * the trial over. CloseOffers has to run between wins, or the previous panel would still count as
 * opened.
 */
#include "../MainSceneFixture.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/LevelInPlay.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/FreePurchaseSkinPanel.h"
#include "game/ui/Home.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/SkinTrialPanel.h"
#include "game/ui/SpecialSkinButton.h"
#include "game/ui/SpecialSkinIcon.h"
#include "game/ui/SpecialSkinPromotePanel.h"
#include "game/ui/TrialExpriredPanel.h"

#include <string>

using namespace game;
using engine::DateTime;
using engine::Prefs;

namespace {

// The shipped main scene and catalogue, with the win panel shown straight for a level.
class SkinOffersTest : public game_test::MainSceneFixture {
protected:
    static constexpr const char* kExpired = "Canvas/Panels/TrialExpriredPanel";

    void TearDown() override {
        DateTime::SetNowForTests(std::nullopt);
        // The wardrobe's run state, the level in play and the clock are global, so they are reset
        // here along with the scene.
        SkinWardrobe::ResetRun();
        LevelInPlay::Reset();
        MainSceneFixture::TearDown();
    }
    void Win(int level) {
        // The level and mode in play are set before the result panel is filled in, as if that
        // level had just been won; no level is actually played.
        LevelInPlay::level = level;
        LevelInPlay::mode = GameMode::Block;
        ResultPanel::Instance->SetUp(level, 0, 0);
        Frame();
    }
    // Marks every catalogue skin of one kind as owned, which leaves the offers only the other kind
    // to choose from.
    static void OwnAll(int type) {
        for (const Item* item : ItemList::Instance->Get(type))
            Prefs::SetInt("Lock_0_" + std::to_string(item->id), 1);
    }
    // Closes whatever offer the last win opened.
    void CloseOffers() {
        // The casts give four different panel types one common pointer type for the loop. The
        // result panel is closed along with the offers, so the next Win starts from a clear
        // screen.
        for (Panel* panel : {static_cast<Panel*>(SkinTrialPanel::Instance.Get()),
                             static_cast<Panel*>(FreePurchaseSkinPanel::Instance.Get()),
                             static_cast<Panel*>(TrialExpriredPanel::Instance.Get()),
                             static_cast<Panel*>(ResultPanel::Instance.Get())})
            if (panel->IsShown()) panel->Close();
        Seconds(1);
    }
    std::string Opened() const {
        // The first match wins, so "none" is returned only when all three offers are hidden.
        if (SkinTrialPanel::Instance->IsShown()) return "trial";
        if (FreePurchaseSkinPanel::Instance->IsShown()) return "free";
        if (TrialExpriredPanel::Instance->IsShown()) return "expired";
        return "none";
    }
    void StartTrialAt(int skin, int worn) {
        // The order matters: the worn skin is owned and put on first, because the trial remembers
        // it as the one to return to, and the clock is set before StartTrial stores it as the
        // start time.
        Prefs::SetInt("Lock_0_" + std::to_string(worn), 1);
        SkinWardrobe::Wear(worn);
        DateTime::SetNowForTests(DateTime(2027, 1, 3, 10, 0, 0));
        SkinWardrobe::StartTrial(skin);
    }
    void Press(const std::string& path) {
        auto* button = FindComponent<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        button->Press();
        Frame();
    }
    void WatchAd() { Seconds(12); }
};

TEST_F(SkinOffersTest, EveryTenthWinOffersASkinThePlayerLacks) {
    // Only wins at a multiple of ten bring an offer. With the ad skins owned a coin skin is left
    // to give away ("free"), with the coin skins owned an ad skin is left to try ("trial"), and
    // with both owned there is nothing to offer.
    struct Case {
        const char* what;
        int level;
        bool adOwned, coinOwned;
        const char* opened;
    } cases[] = {
        {"ad skins owned", 20, true, false, "free"},
        {"coin skins owned", 30, false, true, "trial"},
        {"not a tenth level", 21, false, false, "none"},
        {"everything owned", 10, true, true, "none"},
    };
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::SetStore(nullptr);
        if (c.adOwned) OwnAll(Item::kAdSkin);
        if (c.coinOwned) OwnAll(Item::kCoinSkin);
        // Whichever way the draw goes.
        for (int draw = 0; draw < 6; ++draw) {
            // The kind of offer is drawn at random. Six wins in a row must agree, since with one
            // kind owned the draw may not land on it.
            Win(c.level);
            EXPECT_EQ(Opened(), c.opened);
            CloseOffers();
        }
    }
    // No offer while a trial runs.
    Prefs::SetStore(nullptr);
    // The fresh store leaves both kinds unowned and 20 is a tenth level, so only the running trial
    // can hold the offer back.
    StartTrialAt(2, 0);
    Win(20);
    EXPECT_EQ(Opened(), "none");
}

TEST_F(SkinOffersTest, ATrialEndsAtTheFirstWinAfterThreeMinutesWithItsOffer) {
    // The buttons follow the kind of skin: ad skin 2 can be had for ads, coin skin 4 for coins,
    // and milestone skin 104 can only be tried again, through its own button.
    struct Case {
        int skin;
        const char* buttons;
    } cases[] = {{2, "Ad Try"}, {4, "Coin Try"}, {104, "Try2"}};
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        Prefs::SetStore(nullptr);
        StartTrialAt(c.skin, 7);
        // One second short of three minutes: the trial goes on and the win passes without an
        // offer.
        DateTime::SetNowForTests(DateTime(2027, 1, 3, 10, 2, 59));
        Win(5);
        EXPECT_EQ(Opened(), "none");
        EXPECT_EQ(Prefs::GetInt("TrialSkin"), c.skin);
        CloseOffers();

        // Exactly three minutes already counts as over.
        DateTime::SetNowForTests(DateTime(2027, 1, 3, 10, 3, 0));
        Win(6);
        EXPECT_EQ(Opened(), "expired");
        EXPECT_EQ(TrialExpriredPanel::Instance->skin, c.skin);
        // -1 stands for no trial, since 0 is itself a skin id. The skin worn before the trial is
        // back on.
        EXPECT_EQ(Prefs::GetInt("TrialSkin"), -1);
        EXPECT_EQ(Prefs::GetInt("Skin0"), 7);
        std::string shown;
        for (const char* name : {"Coin", "Ad", "Try", "Try2"})
            if (Shown(std::string(kExpired) + "/Box/" + name))
                shown += std::string(shown.empty() ? "" : " ") + name;
        EXPECT_EQ(shown, c.buttons);
        // The way out comes after three seconds.
        EXPECT_FALSE(Shown(std::string(kExpired) + "/Box/Close"));
        Seconds(3.1);
        EXPECT_TRUE(Shown(std::string(kExpired) + "/Box/Close"));
        CloseOffers();
    }
}

TEST_F(SkinOffersTest, AnExpiredCoinSkinCostsTheNextPriceOrOpensTheCoinShop) {
    // Two earlier purchases make the next price 3 * 20000 = 60000, and the coins are one short of
    // it.
    Prefs::SetInt("BuyCount", 2);
    Prefs::SetInt("Coin", 59999);
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    StartTrialAt(4, 0);
    // An hour later, far beyond the three minutes, so the next win ends the trial.
    DateTime::SetNowForTests(DateTime(2027, 1, 3, 11, 0, 0));
    Win(3);
    ASSERT_EQ(Opened(), "expired");
    EXPECT_EQ(FindComponent<engine::Text>(std::string(kExpired) + "/Box/Coin/Label")->GetText(),
              "60000<sprite=0>");
    Press(std::string(kExpired) + "/Box/Coin");
    EXPECT_TRUE(CoinShopPanel::Instance->IsShown());
    // The expired offer stays open under the coin shop, so the purchase can be tried again once
    // there are enough coins.
    EXPECT_TRUE(TrialExpriredPanel::Instance->IsShown());
    EXPECT_EQ(Prefs::GetInt("Coin"), 59999);
    CoinShopPanel::Instance->Close();
    Seconds(1);

    CoinManager::Instance->AddCoin(1);
    Press(std::string(kExpired) + "/Box/Coin");
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    // Buying here counts as a purchase like one in the shop, so the price rises for both.
    EXPECT_EQ(Prefs::GetInt("BuyCount"), 3);
    EXPECT_EQ(Prefs::GetInt("Lock_0_4"), 1);
    EXPECT_EQ(Prefs::GetInt("Skin0"), 4);
    EXPECT_TRUE(RewardPanel::Instance->IsShown());
    EXPECT_EQ(Count("Mone_TrialExpired_004"), 1);
    EXPECT_EQ(Count("Mone_Endgame_ReTrial_Buy"), 1);
}

TEST_F(SkinOffersTest, TheOffersAdsOwnTryOrGiveASkin) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    // An expired ad skin one ad short of its price.
    Prefs::SetInt("AdCount2_0", 1);
    // One of three ads is already counted. The first ad below brings the label to 2/3 with nothing
    // owned; the second completes the price.
    StartTrialAt(2, 0);
    DateTime::SetNowForTests(DateTime(2027, 1, 3, 10, 5, 0));
    Win(3);
    Press(std::string(kExpired) + "/Box/Ad");
    WatchAd();
    EXPECT_EQ(FindComponent<engine::Text>(std::string(kExpired) + "/Box/Ad/Label")->GetText(),
              "2/3");
    EXPECT_FALSE(Prefs::HasKey("Lock_0_2"));
    Press(std::string(kExpired) + "/Box/Ad");
    WatchAd();
    EXPECT_EQ(Prefs::GetInt("Lock_0_2"), 1);
    EXPECT_EQ(Prefs::GetInt("Skin0"), 2);
    // The offer closes itself once the skin is owned, whereas after the ad before it stayed open.
    EXPECT_FALSE(TrialExpriredPanel::Instance->IsShown());
    CloseOffers();
    RewardPanel::Instance->Close();
    Seconds(1);

    // Trying again starts a new three minutes from now.
    StartTrialAt(7, 2);
    // StartTrialAt put the clock back to 10:00, so noon is two hours into the trial.
    DateTime::SetNowForTests(DateTime(2027, 1, 3, 12, 0, 0));
    Win(4);
    ASSERT_EQ(Opened(), "expired");
    Press(std::string(kExpired) + "/Box/Try");
    WatchAd();
    EXPECT_EQ(Prefs::GetInt("TrialSkin"), 7);
    EXPECT_EQ(Prefs::GetInt("BeforeTrialSkin"), 2);
    // The start is noon, not 10:00: trying again restarts the time and does not extend the old
    // trial.
    EXPECT_EQ(Prefs::GetString("LastTrialTime"), "2027-01-03 12:00:00");
    EXPECT_EQ(Count("Mone_Endgame_ReTrial_Continue"), 1);
    CloseOffers();

    // The free coin skin: owned and worn, the coin price unchanged.
    Prefs::SetStore(nullptr);
    // With the ad skins owned, a tenth-level win can only offer a coin skin.
    OwnAll(Item::kAdSkin);
    Win(10);
    ASSERT_EQ(Opened(), "free");
    // Which skin is offered is drawn at random, so the panel is asked for it before the button is
    // pressed.
    int offered = FreePurchaseSkinPanel::Instance->skin;
    Press("Canvas/Panels/FreePurchaseSkinPanel/Box/Get");
    WatchAd();
    EXPECT_EQ(Prefs::GetInt("Lock_0_" + std::to_string(offered)), 1);
    EXPECT_EQ(Prefs::GetInt("Skin0"), offered);
    // A skin given for an ad leaves the purchase count alone, so the next coin price is still the
    // first one.
    EXPECT_EQ(Prefs::GetInt("BuyCount"), 0);
    EXPECT_EQ(Count("Mone_Endgame_GetFreeSkin_Success"), 1);
    CloseOffers();

    // The trial offer: a trial of the offered ad skin.
    Prefs::SetStore(nullptr);
    // The reverse case: with the coin skins owned, only the trial of an ad skin is left.
    OwnAll(Item::kCoinSkin);
    Win(10);
    ASSERT_EQ(Opened(), "trial");
    offered = SkinTrialPanel::Instance->skin;
    Press("Canvas/Panels/SkinTrialPanel/Box/Try");
    WatchAd();
    EXPECT_EQ(Prefs::GetInt("TrialSkin"), offered);
    EXPECT_EQ(Prefs::GetInt("Skin0"), offered);
    EXPECT_FALSE(SkinTrialPanel::Instance->IsShown());
}

TEST_F(SkinOffersTest, TheHomeScreenOffersATrialOfAnAdSkinAfterTheFirstMinute) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    Home* home = Home::Instance.Get();
    home->SetUp();
    // Right after the start there is no offer yet, whatever the draw would say.
    EXPECT_FALSE(Shown("Canvas/Menu/Home/Heroes/Try"));
    Seconds(61);
    // An offer comes one time in two.
    for (int tries = 0; tries < 40 && !Shown("Canvas/Menu/Home/Heroes/Try"); ++tries) {
        // lastTime goes back to zero so that every try starts from the same wait. At one chance in
        // two, forty misses in a row are about one in a million million, so the loop practically
        // always ends with an offer.
        home->lastTime = 0;
        home->SetUp();
        home->SetSkin();
        Frame();
    }
    ASSERT_TRUE(Shown("Canvas/Menu/Home/Heroes/Try"));
    int offered = home->skin;
    EXPECT_EQ(ItemList::Instance->GetType(offered), Item::kAdSkin);
    Press("Canvas/Menu/Home/Heroes/Try");
    WatchAd();
    EXPECT_EQ(Prefs::GetInt("TrialSkin"), offered);
    EXPECT_EQ(Prefs::GetInt("Skin0"), offered);
    EXPECT_EQ(Prefs::GetInt("BeforeTrialSkin"), 0);
    EXPECT_EQ(Count("Mone_Home_TryNewSkin_Success"), 1);
}

TEST_F(SkinOffersTest, TheSpecialListShowsEachAdSkinsStateAndSellsItForAds) {
    Prefs::SetInt("Lock_0_7", 1);
    Prefs::SetInt("AdCount2_0", 2);
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    // Skin 13 is switched off before the list is opened, so that its row is filled in as not yet
    // available.
    ItemList::Instance->skinList[size_t(ItemList::Instance->GetItemIndexByID(13))].isActive = false;
    Press("Canvas/Menu/Home/SpecialSkins");
    SpecialSkinPromotePanel* panel = SpecialSkinPromotePanel::Instance.Get();
    ASSERT_TRUE(panel->IsShown());
    // One digit for each button in the order ad, select, selected, coming soon. "0010" means that
    // only the selected mark shows, so a second visible button would fail the comparison too.
    auto state = [](SpecialSkinButton* row) {
        std::string shown;
        for (const auto* ref :
             {&row->adBtn, &row->selectBtn, &row->selectedBtn, &row->comingSoonBtn})
            shown += (*ref)->ActiveSelf() ? "1" : "0";
        return shown;
    };
    SpecialSkinButton* two = nullptr;
    int rows = 0;
    for (const auto& ref : panel->buttons) {
        SpecialSkinButton* row = ref.Get();
        // Rows switched off carry no skin to check and are left out of the count.
        if (!row->gameObject->ActiveSelf()) continue;
        ++rows;
        SCOPED_TRACE(row->item.id);
        switch (row->item.id) {
        case 0:
            EXPECT_EQ(state(row), "0010");
            break; // owned and worn
        case 7:
            EXPECT_EQ(state(row), "0100");
            break; // owned
        case 13:
            EXPECT_EQ(state(row), "0001");
            break; // not out yet
        case 2:
            two = row;
            EXPECT_EQ(state(row), "1000");
            EXPECT_EQ(row->adCountText->GetText(), "2/3");
            break;
        default:
            EXPECT_EQ(state(row), "1000");
        }
    }
    // One row for each ad skin, the switched-off skin 13 included.
    EXPECT_EQ(rows, int(ItemList::Instance->Get(Item::kAdSkin).size()));
    ASSERT_NE(two, nullptr);
    // The third and last ad for skin 2, which is then owned and worn at once.
    two->ShowAd();
    WatchAd();
    EXPECT_EQ(Prefs::GetInt("Lock_0_2"), 1);
    EXPECT_EQ(Prefs::GetInt("Skin0"), 2);
    EXPECT_EQ(Count("SHOPSPECIAL_BUY_HERO_2"), 1);
    EXPECT_TRUE(RewardPanel::Instance->IsShown());
    EXPECT_EQ(state(two), "0010");
    // Wearing another owned skin from the list.
    for (const auto& ref : panel->buttons)
        if (ref->item.id == 7) ref->Select();
    EXPECT_EQ(Prefs::GetInt("Skin0"), 7);
    // Skin 2 is still owned but no longer worn, so its row goes from selected back to select
    // without being opened again.
    EXPECT_EQ(state(two), "0100");
}

TEST_F(SkinOffersTest, TheSpecialBadgeStepsThroughItsSpritesEveryTwoSeconds) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    auto* badge = FindComponent<SpecialSkinIcon>("Canvas/Menu/Home/SpecialSkins");
    ASSERT_NE(badge, nullptr);
    ASSERT_EQ(badge->sprites.size(), 3u);
    // Timer and index are set by hand, because the badge has been running since the scene started.
    badge->timer = 2;
    badge->index = 0;
    Seconds(1.9);
    EXPECT_EQ(badge->index, 0);
    Seconds(0.2);
    EXPECT_EQ(badge->index, 1);
    // The index has already moved on to 1 while sprite 0 shows: it names the next sprite, not the
    // current one.
    EXPECT_EQ(badge->icon->sprite, badge->sprites[0]);
    // 4.2 s in all, past the second change at about 4 s, which shows sprite 1.
    Seconds(2.1);
    EXPECT_EQ(badge->icon->sprite, badge->sprites[1]);
    badge->index = 5; // past the end: it wraps
    // A timer at zero makes the next frame a change; with three sprites, index 5 wraps to 5 - 3 =
    // 2.
    badge->timer = 0;
    Frame();
    EXPECT_EQ(badge->icon->sprite, badge->sprites[2]);
}

TEST_F(SkinOffersTest, ATrialOfASkinTheCatalogueLacksEndsWithoutAnOffer) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    // Id 55 is not in the catalogue, so there is no kind of skin to choose an offer by. The trial
    // must still end and give skin 7 back.
    StartTrialAt(55, 7);
    DateTime::SetNowForTests(DateTime(2027, 1, 3, 10, 5, 0));
    Win(3);
    EXPECT_EQ(Opened(), "none");
    EXPECT_EQ(Prefs::GetInt("TrialSkin"), -1);
    EXPECT_EQ(Prefs::GetInt("Skin0"), 7);
}

} // namespace
