/*
 * Covers skin prices, ownership, timed trials, awards and the catalogue they are looked up in.
 * SkinWardrobe works through static calls that keep their results in preference keys, so most
 * checks read those keys back directly. A trial also has state that lasts only for the run, which
 * ResetRun drops, and it is timed by both the calendar clock and play time. Tests that need exact
 * times pin the clock with At before they start a trial.
 */
#include "game/economy/SkinWardrobe.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/economy/ItemList.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace game;
using engine::DateTime;
using engine::Prefs;

namespace {

// A small catalogue: the starting skin, two ad skins, a milestone skin and a coin skin.
class SkinWardrobeTest : public testing_support::EngineFixture {
protected:
    ItemList* list = nullptr;

    void SetUp() override {
        Prefs::SetStore(nullptr);
        // Clearing the store does not reach what SkinWardrobe remembers of the current run, so
        // both resets are needed to keep one test's trial out of the next.
        SkinWardrobe::ResetRun();
        list = engine::GameObject::Create("Catalogue")->AddComponent<ItemList>();
        // Pairs of id and type, where 0 is an ad skin, 1 a milestone skin and 2 a coin skin. Ids
        // are not positions: id 12 sits at index 3 and id 101 at index 4.
        for (auto [id, type] : {std::pair{0, 0}, {2, 0}, {7, 0}, {12, 1}, {101, 2}})
            list->skinList.push_back(Entry(id, type));
    }
    void TearDown() override {
        DateTime::SetNowForTests(std::nullopt);
        SkinWardrobe::ResetRun();
        Prefs::SetStore(nullptr);
    }
    static Item Entry(int id, int type) {
        Item item;
        item.id = id;
        item.type = type;
        return item;
    }
    static void At(int hour, int minute, int second) {
        DateTime::SetNowForTests(DateTime(2027, 1, 3, hour, minute, second));
    }
};

TEST_F(SkinWardrobeTest, PricesRiseWithPurchasesAndHoldAtTheLastOnceTheListRunsOut) {
    // An empty list stands for the default prices. The purchase count picks the entry and is held
    // within the list: -3 gives the first price, and 2 with {5, 7} gives the last, 7.
    struct Case {
        std::vector<int> prices;
        int buyCount, price;
    } cases[] = {
        {{}, 0, 20000},   {{}, 1, 40000},     {{}, 4, 100000}, {{}, 5, 120000}, {{}, 17, 120000},
        {{}, 18, 120000}, {{}, 1000, 120000}, {{}, -3, 20000}, {{5, 7}, 0, 5},  {{5, 7}, 2, 7},
    };
    EXPECT_EQ(SkinWardrobe::DefaultPrices().size(), 18u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buyCount);
        EXPECT_EQ(SkinWardrobe::Price(c.prices, c.buyCount), c.price);
        // NextPrice takes no count and reads it from this key, so it must match Price for the same
        // number.
        Prefs::SetInt("BuyCount", c.buyCount);
        EXPECT_EQ(SkinWardrobe::NextPrice(c.prices), c.price);
    }
}

TEST_F(SkinWardrobeTest, AFreshPlayerOwnsAndWearsTheStartingSkinWithoutAnyKey) {
    EXPECT_TRUE(SkinWardrobe::IsOwned(0));
    EXPECT_FALSE(SkinWardrobe::IsOwned(2));
    EXPECT_EQ(SkinWardrobe::Worn(list), 0);
    // Ownership of skin 0 is a rule and not a stored unlock, so an empty store needs no set-up
    // step.
    EXPECT_FALSE(Prefs::HasKey("Lock_0_0"));
    EXPECT_FALSE(SkinWardrobe::TrialExpired());
}

TEST_F(SkinWardrobeTest, ATrialLastsThreeMinutesAndGivesBackTheSkinWornBeforeTheFirstOfARun) {
    // An owned skin is marked by a 1 under "Lock_0_" plus its id. Skin 7 is the one that has to
    // come back at the end.
    Prefs::SetInt("Lock_0_7", 1);
    SkinWardrobe::Wear(7);
    At(9, 58, 0);
    SkinWardrobe::StartTrial(2);
    At(10, 0, 0);
    // Starting over moves the stored time to 10:00 and puts on skin 12, yet the skin to restore
    // stays 7 and does not become trial skin 2.
    SkinWardrobe::StartTrial(12); // a second trial straight after the first
    EXPECT_EQ(Prefs::GetInt("Skin0"), 12);
    EXPECT_EQ(Prefs::GetString("LastTrialTime"), "2027-01-03 10:00:00");
    EXPECT_TRUE(SkinWardrobe::IsAvailable(12));
    EXPECT_FALSE(SkinWardrobe::IsOwned(12));
    // Read with no frame in between, so it matches the play time at the trial's start. The limit
    // is inclusive: 179 seconds is still running, 180 is over.
    double play = engine::Time::UnscaledNow();
    EXPECT_FALSE(SkinWardrobe::TrialExpired(DateTime(2027, 1, 3, 10, 2, 59), play + 179));
    EXPECT_TRUE(SkinWardrobe::TrialExpired(DateTime(2027, 1, 3, 10, 3, 0), play + 180));
    SkinWardrobe::EndTrial(list);
    EXPECT_EQ(Prefs::GetInt("TrialSkin"), -1);
    EXPECT_EQ(Prefs::GetInt("Skin0"), 7);
}

TEST_F(SkinWardrobeTest, AClockMovedBackNeverStretchesATrial) {
    // Either clock can end a trial. At 10:01 the calendar shows one minute, but 180 seconds of
    // play end it; a day later the calendar ends it after one second of play. A date before the
    // start ends it at once.
    struct Case {
        const char* what;
        DateTime now;
        double playSeconds;
        bool expired;
    } cases[] = {
        {"before its start", DateTime(2027, 1, 3, 9, 59, 0), 10, true},
        {"back two minutes, three minutes played", DateTime(2027, 1, 3, 10, 1, 0), 180, true},
        {"back two minutes, a minute played", DateTime(2027, 1, 3, 10, 1, 0), 60, false},
        {"a day on", DateTime(2027, 1, 4, 10, 0, 0), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(10, 0, 0);
        SkinWardrobe::StartTrial(2);
        double play = engine::Time::UnscaledNow();
        EXPECT_EQ(SkinWardrobe::TrialExpired(c.now, play + c.playSeconds), c.expired);
    }
    // After a restart only the stored time counts; one that cannot be read is long past.
    SkinWardrobe::ResetRun();
    // The huge play time would end the trial if it still counted; one minute by the stored time
    // does not.
    EXPECT_FALSE(SkinWardrobe::TrialExpired(DateTime(2027, 1, 3, 10, 1, 0), 1e6));
    Prefs::SetString("LastTrialTime", "3 Jan 2027 10:00");
    EXPECT_TRUE(SkinWardrobe::TrialExpired(DateTime(2027, 1, 3, 10, 1, 0), 0));
}

TEST_F(SkinWardrobeTest, WearingAnotherSkinDuringATrialEndsItWithoutRestoring) {
    SkinWardrobe::StartTrial(2);
    // Skin 2 is still worn here, so the trial goes on. It ends only when the worn id differs from
    // the trial id.
    SkinWardrobe::EndTrialIfChanged();
    EXPECT_EQ(Prefs::GetInt("TrialSkin"), 2);
    SkinWardrobe::Wear(0);
    SkinWardrobe::EndTrialIfChanged();
    EXPECT_EQ(Prefs::GetInt("TrialSkin"), -1);
    EXPECT_EQ(Prefs::GetInt("Skin0"), 0);
}

TEST_F(SkinWardrobeTest, StoredSkinsTheCatalogueLacksReadAsTheStartingSkin) {
    // Id 55 is not in the catalogue. When it is both worn and on trial, the earlier skin 7 goes
    // back on; when another skin is worn, only the trial is cleared. A -1 means no trial.
    struct Case {
        const char* what;
        int worn, before, trial;
        int wornAfter, beforeAfter, trialAfter;
    } cases[] = {
        {"unknown worn skin", 55, 0, -1, 0, 0, -1},
        {"unknown skin worn before the trial", 2, 55, 2, 2, 0, 2},
        {"unknown skin on trial, worn", 55, 7, 55, 7, 7, -1},
        {"unknown skin on trial, another worn", 7, 2, 55, 7, 2, -1},
        {"everything known", 7, 2, 7, 7, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::SetInt("Skin0", c.worn);
        Prefs::SetInt("BeforeTrialSkin", c.before);
        Prefs::SetInt("TrialSkin", c.trial);
        SkinWardrobe::CheckStored(list);
        EXPECT_EQ(Prefs::GetInt("Skin0"), c.wornAfter);
        EXPECT_EQ(Prefs::GetInt("BeforeTrialSkin"), c.beforeAfter);
        EXPECT_EQ(Prefs::GetInt("TrialSkin"), c.trialAfter);
    }
    // Ending a trial never puts back a skin that is gone.
    Prefs::SetInt("TrialSkin", 2);
    Prefs::SetInt("BeforeTrialSkin", 55);
    SkinWardrobe::EndTrial(list);
    EXPECT_EQ(Prefs::GetInt("Skin0"), 0);
}

TEST_F(SkinWardrobeTest, AnAwardOwnsAndWearsAKnownSkinAndSkipsAnUnknownOne) {
    SkinWardrobe::StartTrial(2);
    // An unknown id has to be turned down before anything is written: no unlock key appears and
    // the running trial of skin 2 stays as it was.
    EXPECT_FALSE(SkinWardrobe::Award(list, 55, "Test"));
    EXPECT_FALSE(Prefs::HasKey("Lock_0_55"));
    EXPECT_EQ(Prefs::GetInt("Skin0"), 2);
    EXPECT_EQ(Prefs::GetInt("TrialSkin"), 2);

    EXPECT_TRUE(SkinWardrobe::Award(list, 101, "Test"));
    EXPECT_EQ(Prefs::GetInt("Lock_0_101"), 1);
    EXPECT_EQ(Prefs::GetInt("Skin0"), 101);
    // Wearing the award replaces the trial skin, so the trial ends too and cannot later put the
    // older skin back over it.
    EXPECT_EQ(Prefs::GetInt("TrialSkin"), -1);

    EXPECT_EQ(SkinWardrobe::AddAd(7), 1);
    EXPECT_EQ(SkinWardrobe::AddAd(7), 2);
    // In this key the id comes before the underscore, unlike the unlock keys, where it comes last.
    EXPECT_EQ(Prefs::GetInt("AdCount7_0"), 2);
}

TEST_F(SkinWardrobeTest, TheCatalogueAnswersLookupsAndDropsWhatCannotBeUsed) {
    EXPECT_EQ(list->Count(), 5);
    EXPECT_EQ(list->GetItemByID(12), &list->skinList[3]);
    EXPECT_EQ(list->GetItemByID(55), nullptr);
    EXPECT_EQ(list->GetItemIndexByID(101), 4);
    // An unknown id gives index 0, the same answer as the first entry, so a caller that must tell
    // them apart needs Has or GetItemByID.
    EXPECT_EQ(list->GetItemIndexByID(55), 0);
    EXPECT_EQ(list->GetType(101), Item::kCoinSkin);
    EXPECT_EQ(list->GetType(55), Item::kMilestoneSkin);
    EXPECT_EQ(list->Get(-1, 0), nullptr);
    EXPECT_EQ(list->Get(5, 0), nullptr);
    std::vector<int> ads;
    for (const Item* item : list->Get(Item::kAdSkin))
        ads.push_back(item->id);
    EXPECT_EQ(ads, (std::vector<int>{0, 2, 7}));

    list->skinList.push_back(Entry(2, 2)); // repeated id
    list->skinList.push_back(Entry(9, 7)); // unknown kind
    // Seven entries go back to five. The first entry with an id wins, so skin 2 remains an ad skin
    // and does not become a coin skin.
    list->Check();
    EXPECT_EQ(list->Count(), 5);
    EXPECT_EQ(list->GetType(2), Item::kAdSkin);
    EXPECT_FALSE(list->Has(9));
}

TEST_F(SkinWardrobeTest, AMilestoneLevelThatIsNotANumberIsNeverReached) {
    struct Case {
        const char* name;
        // The whole name has to be a number: "20a" is not read as 20. INT_MAX puts the level
        // beyond any progress a player can pass.
        int level;
    } cases[] = {{"20", 20}, {"0", 0}, {"", INT_MAX}, {"20a", INT_MAX}, {"lv20", INT_MAX}};
    for (const Case& c : cases) {
        Item item;
        item.name = c.name;
        EXPECT_EQ(item.UnlockLevel(), c.level) << c.name;
    }
}

} // namespace
