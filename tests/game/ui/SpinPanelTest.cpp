/*
 * Checks the prize wheel twice over: as a panel wired by hand with a memory store, and as the main
 * scene's own wheel reached through its buttons. A spin clears canSpin, turns over many frames and
 * sets canSpin again when the wheel stops. The prize is then paid at once, or held until the bonus
 * panel closes if the scene has one. Free spins depend on the stored time of the last spin and the
 * current time, so both fixtures fix the clock and release it afterwards.
 */
#include "../MainSceneFixture.h"
#include "PanelFixture.h"

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"
#include "game/ui/CoinHeartRewardPanel.h"
#include "game/ui/SpinLane.h"
#include "game/ui/SpinNoticeCheck.h"
#include "game/ui/SpinPanel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::DateTime;
using engine::Prefs;
using game::Currency;
using game::PrefInfo;
using game::RewardData;
using game::SpinPanel;

namespace {

// The moment at which most tests stand still. Expected stamps and countdowns are worked out from
// it.
const DateTime kNoon(2026, 3, 10, 12, 0, 0);

// A wheel of `prizes` with eight segments and its buttons, on a memory store and a set clock.
class SpinPanelTest : public game_ui_test::PanelFixture {
protected:
    // Replaces the store, clock and random seed before a wheel is built, so each test starts with
    // nothing saved and the same random sequence.
    void SetUp() override {
        PanelFixture::SetUp();
        Prefs::SetStore(std::make_unique<engine::MemoryPrefStore>());
        DateTime::SetNowForTests(kNoon);
        engine::Random::Seed(7);
    }
    void TearDown() override {
        DateTime::SetNowForTests(std::nullopt);
        PanelFixture::TearDown();
    }
    // The object hangs under the canvas, not under the panel, so its own active flag is what tests
    // look at.
    engine::GameObject* Child(const std::string& name) {
        return engine::GameObject::Create(name, canvas->transform);
    }
    // All references must be set before Init runs. There are always kSegments lanes, but prizes
    // may be fewer, which is how a short table is tested.
    SpinPanel* MakeWheel(std::vector<RewardData> prizes) {
        SpinPanel* panel = MakePanel<SpinPanel>("Spin", false);
        panel->rewardDatas = std::move(prizes);
        for (int i = 0; i < SpinPanel::kSegments; ++i)
            panel->lanes.emplace_back(Child("Lane")->AddComponent<game::SpinLane>());
        panel->freeSpinBtn = Child("Free");
        panel->adSpinBtn = Child("Ad");
        panel->x2RewardBtn = Child("X2");
        panel->noThankBtn = Child("No");
        panel->freeSpinTextPanel = Child("Countdown");
        panel->timeText = Child("Time")->AddComponent<engine::Text>();
        panel->wheelTransform = Child("Wheel")->transform;
        panel->Init();
        return panel;
    }
    static RewardData Prize(int amount, Currency currency) {
        RewardData data;
        data.amount = amount;
        data.currency = currency;
        return data;
    }
    // With the same prize on every segment, the payout is known wherever the wheel stops.
    static std::vector<RewardData> Coins(int amount, int count = SpinPanel::kSegments) {
        return std::vector<RewardData>(size_t(count), Prize(amount, Currency::Gold));
    }
    // Spins until the wheel stops (bounded: a wheel that never stops fails the test).
    void SpinOut(SpinPanel* panel) {
        // At most 1200 frames, which is 20 seconds at 60 frames a second. If no spin is under way,
        // canSpin is already true and this returns at once, so it does not prove that a spin
        // began.
        for (int i = 0; i < 60 * 20 && !panel->canSpin; ++i)
            Frame();
        // Leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(panel->canSpin) << "the wheel never stopped";
    }
    // An unset reference counts as not shown. Only the object's own flag is read, not its
    // parents'.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }
};

TEST_F(SpinPanelTest, TheSegmentUnderThePointerFollowsTheAngleAndStaysInTheTable) {
    // Each segment is centred on its angle. With eight prizes a segment spans 45 degrees, so
    // segment 0 reaches from 337.5 up to 22.5 and segment 1 starts at 22.5. Angles outside one
    // turn wrap: 810 degrees is 90, which is segment 2. An empty table gives 0, and so does one of
    // 400, where 360 / 400 in whole degrees is 0 and cannot be divided by.
    struct Case {
        float angle;
        int count;
        int segment;
    } cases[] = {
        {0, 8, 0},
        {22.4f, 8, 0},
        {22.5f, 8, 1},
        {45, 8, 1},
        {200, 8, 4},
        {337.4f, 8, 7},
        {337.5f, 8, 0},
        {359, 8, 0},
        {-10, 8, 0},
        {720 + 90, 8, 2},
        // A short table: integer degrees per segment, and never an index past its end.
        {300, 7, 6},
        {340, 7, 0},
        {10, 0, 0},
        {100, 1, 0},
        {180, 400, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinPanel::SegmentAt(c.angle, c.count), c.segment)
            << c.angle << " degrees, " << c.count << " prizes";
}

TEST_F(SpinPanelTest, TheFreeSpinWaitsADayAndAClockMovedBackGivesNone) {
    // The countdown is what remains of 24 hours since the stored spin: at 13:30 after a spin at
    // noon, 1.5 hours have passed and 22:30:00 is left. With the clock a day behind the stored
    // time the plain sum would be 48 hours, but the result is held at 24:00:00.
    struct Case {
        const char* stored; // nullptr: a new player
        DateTime now;
        bool available;
        const char* countdown;
    } cases[] = {
        {nullptr, kNoon, true, "00:00:00"},
        {"2026-03-10 12:00:00", DateTime(2026, 3, 10, 13, 30), false, "22:30:00"},
        {"2026-03-10 12:00:00", DateTime(2026, 3, 11, 3, 0), false, "09:00:00"},
        {"2026-03-10 12:00:00", DateTime(2026, 3, 11, 11, 59, 59), false, "00:00:01"},
        {"2026-03-10 12:00:00", DateTime(2026, 3, 11, 12, 0), true, "00:00:00"},
        // The clock went back past the last spin: nothing until a day after it.
        {"2026-03-10 12:00:00", DateTime(2026, 3, 9, 12, 0), false, "24:00:00"},
        {"2026-03-10 12:00:00", DateTime(2025, 1, 1), false, "24:00:00"},
    };
    for (const Case& c : cases) {
        // Clears what the previous row stored, so the row without a stored time really is a new
        // player.
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetString("LastSpinTime", c.stored);
        // GetLastSpinTime takes no time argument, so the global clock must agree with the time
        // passed to the other calls.
        DateTime::SetNowForTests(c.now);
        EXPECT_EQ(SpinPanel::FreeSpinAvailable(c.now), c.available) << c.now.ToText();
        EXPECT_EQ(SpinPanel::Countdown(PrefInfo::GetLastSpinTime(), c.now), c.countdown)
            << c.now.ToText();
    }
    // A new player's date is written at once, a day back, in the stored form.
    Prefs::DeleteAll();
    DateTime::SetNowForTests(kNoon);
    // Called for its side effect only: the first question about a free spin writes the missing
    // date.
    SpinPanel::FreeSpinAvailable(kNoon);
    EXPECT_EQ(Prefs::GetString("LastSpinTime"), "2026-03-09 12:00:00");
}

TEST_F(SpinPanelTest, AFreeSpinPaysOnceRecordsItsTimeAndTheNextWaitsADay) {
    SpinPanel* panel = MakeWheel(Coins(50));
    panel->SetUp();
    EXPECT_TRUE(Shown(panel->freeSpinBtn));
    EXPECT_FALSE(Shown(panel->adSpinBtn));
    panel->Spin();
    // A spin that starts clears the flag at once. The later checks that canSpin is still true rely
    // on this to show that nothing turned.
    EXPECT_FALSE(panel->canSpin);
    Seconds(1);
    panel->Close(); // refused while the wheel turns
    EXPECT_TRUE(panel->IsShown());
    ASSERT_NO_FATAL_FAILURE(SpinOut(panel));
    EXPECT_EQ(PrefInfo::GetCoin(), 50); // no bonus offer in the scene: paid at once
    // The set clock does not advance with the frames, so the stamp equals noon to the second
    // although the wheel turned for a while.
    EXPECT_EQ(Prefs::GetString("LastSpinTime"), kNoon.ToText());
    EXPECT_EQ(Prefs::GetInt("FirstSpin"), 1);
    // The prize index must agree with the angle at which the wheel came to rest.
    EXPECT_EQ(panel->currentBlock, SpinPanel::SegmentAt(panel->angle, 8));
    EXPECT_TRUE(Shown(panel->x2RewardBtn));
    EXPECT_TRUE(Shown(panel->noThankBtn));

    // Pressed again at once, or from a panel reopened an hour later: nothing turns.
    panel->Spin();
    EXPECT_TRUE(panel->canSpin);
    DateTime::SetNowForTests(kNoon.AddHours(1));
    panel->ChooseNo();
    panel->SetUp();
    EXPECT_FALSE(Shown(panel->freeSpinBtn));
    EXPECT_TRUE(Shown(panel->adSpinBtn));
    panel->Spin();
    EXPECT_TRUE(panel->canSpin);
    // Gives the countdown text time to refresh. The clock stays at one hour after the spin, so it
    // reads 24 minus 1 hours exactly.
    Seconds(1.1);
    EXPECT_EQ(panel->timeText->GetText(),
              game::UiHooks::Localize("/Common/FreeSpinIn") + "\n23:00:00");
    EXPECT_EQ(PrefInfo::GetCoin(), 50);
}

TEST_F(SpinPanelTest, AFailedAdStartsNothingAndDoublesNothing) {
    SpinPanel* panel = MakeWheel(Coins(50));
    PrefInfo::SetLastSpinTime(kNoon); // only the ad spin is offered
    panel->SetUp();
    panel->AdSpin(); // no ad network in the scene: the ad fails
    // Lets the ad's answer arrive before checking that no spin began.
    Seconds(1);
    EXPECT_TRUE(panel->canSpin);
    EXPECT_EQ(panel->spinCount, 0);
    panel->X2Reward();
    EXPECT_EQ(PrefInfo::GetCoin(), 0);
}

TEST_F(SpinPanelTest, ClosingTheBonusOfferPaysThePlainPrizeOnce) {
    // Must exist before the wheel stops: with this panel present, the stop offers the bonus
    // instead of paying directly.
    auto* bonus = MakePanel<game::CoinHeartRewardPanel>("Bonus", false);
    bonus->Init();
    SpinPanel* panel = MakeWheel(Coins(500));
    panel->SetUp();
    panel->Spin();
    ASSERT_NO_FATAL_FAILURE(SpinOut(panel));
    EXPECT_TRUE(bonus->IsShown());
    EXPECT_EQ(PrefInfo::GetCoin(), 0); // waits for the player's answer
    bonus->Close();
    // The second close must find nothing left to pay, so the balance stays at 500 and not 1000.
    bonus->Close();
    EXPECT_EQ(PrefInfo::GetCoin(), 500);
}

TEST_F(SpinPanelTest, APrizeLeftUnpaidByAKillIsPaidOnceAtTheNextOpening) {
    // The stored text is a currency number and an amount. "0 500" pays 500 coins, and "1 2" adds
    // two hearts to the one a fresh store already has. "2 7" changes neither balance. A negative
    // amount, unreadable text or anything after the amount pays nothing.
    struct Case {
        const char* stored;
        int coins, hearts;
    } cases[] = {
        {"0 500", 500, 1}, {"1 2", 0, 3},  {"2 7", 0, 1},
        {"0 -5", 0, 1},    {"junk", 0, 1}, {"0 5 x", 0, 1},
    };
    SpinPanel* panel = MakeWheel(Coins(50));
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        Prefs::SetString("SpinPrize", c.stored);
        panel->SetUp();
        // Opened a second time to show that the first opening used up the stored prize.
        panel->SetUp();
        EXPECT_EQ(PrefInfo::GetCoin(), c.coins) << c.stored;
        EXPECT_EQ(PrefInfo::GetHeart(), c.hearts) << c.stored;
        // The key goes even when its text could not be used, so a bad entry is not read again at
        // each opening.
        EXPECT_FALSE(Prefs::HasKey("SpinPrize")) << c.stored;
    }
    // The stop writes it with the spin's time; the plain payment clears it.
    Prefs::DeleteAll();
    auto* bonus = MakePanel<game::CoinHeartRewardPanel>("Bonus", false);
    bonus->Init();
    panel->SetUp();
    panel->Spin();
    ASSERT_NO_FATAL_FAILURE(SpinOut(panel));
    // At this point the prize is won but not paid, as the bonus panel is still open. The saved
    // text is what would carry it over if the game were killed now.
    EXPECT_EQ(Prefs::GetString("SpinPrize"), "0 50");
    bonus->Close();
    EXPECT_FALSE(Prefs::HasKey("SpinPrize"));
    EXPECT_EQ(PrefInfo::GetCoin(), 50);
}

TEST_F(SpinPanelTest, SkinsAreCoinsUntilTheFirstFreeSpinAndShortTablesHideTheirSpareSegments) {
    std::vector<RewardData> prizes = Coins(20, 4);
    prizes.push_back(Prize(3, Currency::Skin));
    SpinPanel* panel = MakeWheel(prizes); // five prizes on eight segments: logged, still spins
    // No free spin is recorded yet, so the skin is replaced by 1000 gold. The four prizes of 20
    // stay, which is why exactly one entry of 1000 is expected.
    panel->SetItem();
    ASSERT_EQ(panel->rewardDatas.size(), 5u);
    int skins = 0, thousands = 0;
    for (const RewardData& data : panel->rewardDatas) {
        skins += data.currency == Currency::Skin;
        thousands += data.amount == 1000 && data.currency == Currency::Gold;
    }
    EXPECT_EQ(skins, 0);
    EXPECT_EQ(thousands, 1);
    for (int i = 0; i < SpinPanel::kSegments; ++i)
        EXPECT_EQ(panel->lanes[size_t(i)]->gameObject->ActiveSelf(), i < 5) << "segment " << i;

    // After this the skin comes back with its amount of 3, so the panel must keep the given prizes
    // apart from the replaced ones.
    Prefs::SetInt("FirstSpin", 1);
    panel->SetItem();
    skins = 0;
    for (const RewardData& data : panel->rewardDatas)
        skins += data.currency == Currency::Skin && data.amount == 3;
    EXPECT_EQ(skins, 1);

    // The stop reads only segments the table has.
    panel->SetUp();
    panel->Spin();
    ASSERT_NO_FATAL_FAILURE(SpinOut(panel));
    // Five prizes allow indexes 0 to 4, although there are eight lanes.
    EXPECT_GE(panel->currentBlock, 0);
    EXPECT_LT(panel->currentBlock, 5);
}

TEST_F(SpinPanelTest, TheBadgeShowsWhileTheFreeSpinWaits) {
    for (bool spunToday : {false, true}) {
        Prefs::DeleteAll();
        // Two hours is well within the day of waiting, so no free spin is ready and the badge must
        // be hidden.
        if (spunToday) PrefInfo::SetLastSpinTime(kNoon.AddHours(-2));
        auto* host = Child("SpinButton");
        // The host is switched off while the component is added, so that noticeObj is set before
        // switching it on runs the check.
        host->SetActive(false);
        auto* badge = host->AddComponent<game::SpinNoticeCheck>();
        badge->noticeObj = Child("Badge");
        host->SetActive(true);
        EXPECT_EQ(badge->noticeObj->ActiveSelf(), !spunToday);
    }
}

} // namespace

namespace {

// The shipped wheel on the home screen of a player past level 3.
class SpinWheelSceneTest : public game_test::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        DateTime::SetNowForTests(kNoon);
    }
    void TearDown() override {
        DateTime::SetNowForTests(std::nullopt);
        MainSceneFixture::TearDown();
    }
    void Press(const std::string& path) {
        auto* button = FindComponent<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        button->Press();
        Frame();
    }
};

TEST_F(SpinWheelSceneTest, TheHomeSpinButtonOpensTheWheelAndAFreeSpinPaysThroughTheBonusOffer) {
    // Saved before Boot so that the home screen finds the progress when it is built.
    Prefs::SetInt("TotalUnlockedLevel_Block", 6);
    Boot();
    Press("Canvas/Menu/Home/Spin");
    Seconds(1);
    SpinPanel* panel = SpinPanel::Instance.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsShown());
    ASSERT_EQ(panel->lanes.size(), size_t(SpinPanel::kSegments));
    ASSERT_EQ(panel->rewardDatas.size(), size_t(SpinPanel::kSegments));
    for (auto& lane : panel->lanes) {
        ASSERT_TRUE(lane && lane->rewardText);
        EXPECT_EQ(lane->rewardText->GetText().substr(0, 1),
                  "+"); // skins are coins before a free spin
    }
    EXPECT_EQ(Count("Spin_Open"), 1);
    // Read before the spin, because the saved balance need not be zero here and only the change is
    // compared.
    int coins = PrefInfo::GetCoin(), hearts = PrefInfo::GetHeart();
    Press("Canvas/Panels/SpinPanel/Box/FreeSpin");
    // Enough time for the wheel to stop and the bonus panel to open. The next two checks confirm
    // both.
    Seconds(15);
    ASSERT_TRUE(panel->canSpin);
    ASSERT_TRUE(Shown("Canvas/Panels/CoinHeartRewardPanel"));
    Seconds(3.5); // its close button shows after a while
    Press("Canvas/Panels/CoinHeartRewardPanel/Box/Close");
    Seconds(2);
    // The prize is not known in advance, so the expected change comes from the wheel's own result:
    // a win of 50 gold means 50 more coins and no more hearts. A skin would leave both unchanged.
    const RewardData& won = panel->currentResult;
    EXPECT_EQ(PrefInfo::GetCoin() - coins, won.currency == Currency::Gold ? won.amount : 0);
    EXPECT_EQ(PrefInfo::GetHeart() - hearts, won.currency == Currency::Heart ? won.amount : 0);
    EXPECT_EQ(Prefs::GetString("LastSpinTime"), kNoon.ToText());
    Press("Canvas/Panels/SpinPanel/Box/NoThanks");
    // The free spin is used up and the clock stands still, so once the prize is settled only the
    // ad spin can be offered.
    EXPECT_TRUE(Shown("Canvas/Panels/SpinPanel/Box/AdSpin"));
    Press("Canvas/Panels/SpinPanel/Box/Close");
    Seconds(1);
    EXPECT_FALSE(panel->IsShown());
}

} // namespace
