/*
 * Plays the daily gift calendar in the shipped main scene under a clock the tests set, and checks
 * what each claim pays and when the next is allowed. Stored values are written before the boot,
 * then the calendar is opened from the home screen and claimed. The stored streak is the number of
 * days claimed so far, so it also picks the next day to pay. Coins, hearts, streak, badge and
 * events are then read back.
 */
#include "../MainSceneFixture.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"
#include "game/economy/CoinManager.h"
#include "game/economy/DailyStreak.h"
#include "game/economy/HeartManager.h"
#include "game/flow/Controller.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/RewardPanel.h"

#include <memory>
#include <string>

using namespace game;
using engine::DateTime;
using engine::Prefs;

namespace {

const char* const kPanel = "Canvas/Panels/DailyRewardPanel";
const char* const kGift = "Canvas/Menu/Home/DailyGift";

// The shipped main scene on the home screen, far enough in for the gift button, with the
// device's clock set by the test.
class DailyRewardTest : public game_test::MainSceneFixture {
protected:
    // Each other date is counted from this one by whole days, so the hour stays the same and only
    // the day changes.
    const DateTime monday{2026, 3, 9, 10, 0, 0};

    void TearDown() override {
        // The clock is shared by the whole program, so it is released here; otherwise later tests
        // would run on this one's date.
        DateTime::SetNowForTests(std::nullopt);
        MainSceneFixture::TearDown();
    }
    // Everything is stored before Boot, so the scene starts with it. The one heart given here is
    // part of every heart total the tests expect.
    void BootHome(int coins = 0) {
        DateTime::SetNowForTests(monday);
        Prefs::SetInt("TotalUnlockedLevel_Block", 10);
        Prefs::SetInt("Coin", coins);
        Prefs::SetInt("Heart", 1);
        Boot();
        // A failed boot returns early, before Controller::Instance is used; the caller checks for
        // the failure again.
        if (HasFatalFailure()) return;
        Controller::Instance->SetUpHome();
        Frame();
    }
    // Days are numbered from 1 while the streak starts at 0, so a streak of 0 belongs to Day1.
    static std::string Day(int day) {
        return std::string(kPanel) + "/Box/Days/Day" + std::to_string(day);
    }
    std::string TextOf(const std::string& path) const {
        auto* t = FindComponent<engine::Text>(path);
        return t ? t->GetText() : "<missing " + path + ">";
    }
    void Press(const std::string& path) {
        auto* button = FindComponent<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        button->Press();
        Frame();
    }
    void Open() {
        Press(kGift);
        Seconds(0.5);
    }
    void CloseAndWait() {
        DailyRewardPanel::Instance->Close();
        Seconds(1);
    }
    int Coins() const { return CoinManager::Instance->GetCoin(); }
    int Hearts() const { return HeartManager::Instance->GetHeart(); }
};

TEST_F(DailyRewardTest, TheGiftButtonOpensTheCalendarWithTheFirstDayClaimable) {
    BootHome();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Shown(std::string(kGift) + "/Notice"));
    Open();
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_FALSE(MessagePanel::Instance->IsShown()) << "the coming notice opened instead";
    EXPECT_EQ(Count("DailyReward_Open"), 1);
    EXPECT_EQ(TextOf(Day(1) + "/Day"), "DAY 1");
    EXPECT_EQ(TextOf(Day(1) + "/Reward"), "+100");
    EXPECT_EQ(TextOf(Day(7) + "/Reward"), "FREE HERO");
    EXPECT_TRUE(Shown(Day(1) + "/Claim"));
    for (int day = 2; day <= 7; ++day)
        EXPECT_FALSE(Shown(Day(day) + "/Claim")) << day;
    DailyRewardPanel::Instance->Claim();
    Frame();
    EXPECT_FALSE(Shown(Day(1) + "/Claim"));
    EXPECT_FALSE(Shown(std::string(kGift) + "/Notice")) << "the badge outlived the claim";
}

// Each day is paid as it is claimed; the day's double pays the amount once more for an ad, at
// most once, and a failed ad changes nothing.
TEST_F(DailyRewardTest, AClaimPaysTheDayAndItsDoubleOnceMoreForAnAd) {
    // The coins and hearts are final totals, not gains. Day 1 pays 100 coins, and its double makes
    // 200. Day 2 pays 2 hearts, so with the double and the starting heart there are 1 + 2 + 2 = 5.
    struct Case {
        const char* name;
        int streak;
        bool adFills;
        int coins, hearts;
    };
    const Case cases[] = {
        {"coins, doubled", 0, true, 200, 1},
        {"coins, the ad never loads", 0, false, 100, 1},
        {"hearts, doubled", 1, true, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SimulatedAdSettings ads;
        if (!c.adFills) ads.fillRate = 0;
        // Both the network and the fresh store are in place before the boot. The streak is written
        // after the store is replaced, or it would be lost with the old one.
        engine::Services::SetAds(std::make_unique<engine::SimulatedAdNetwork>(ads));
        Prefs::SetStore(nullptr);
        events.clear();
        Prefs::SetInt(PrefInfo::kDailyStreak.key, c.streak);
        BootHome();
        ASSERT_FALSE(HasFatalFailure());
        Open();
        const std::string day = Day(c.streak + 1);
        Press(day);
        EXPECT_EQ(PrefInfo::GetDailyStreak(), c.streak + 1);
        // The event carries the streak as it was before the claim, so day 1 is logged with 0.
        EXPECT_EQ(Count("DailyReward_Day_" + FireBaseManager::GetLevel(c.streak)), 1);
        EXPECT_FALSE(Shown(day + "/Claim"));
        EXPECT_TRUE(Shown(day + "/Received"));
        ASSERT_TRUE(Shown(day + "/Double"));
        Press(day + "/Double");
        EXPECT_FALSE(Shown(day + "/Double")) << "hidden whatever the ad does";
        // Long enough for the ad to play and pay. The press after it must find the day already
        // claimed.
        Seconds(12);
        Press(day); // a second claim the same day pays nothing
        Seconds(2);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Hearts(), c.hearts);
        // The double is logged only when its ad has paid, so the case without a fill expects none.
        EXPECT_EQ(Count("Mone_DailyGift_X2Reward"), c.adFills ? 1 : 0);
        EXPECT_EQ(PrefInfo::GetDailyStreak(), c.streak + 1);
    }
}

TEST_F(DailyRewardTest, AClockSetBackNeverPaysAgainAndOneSetForwardPaysOneDay) {
    BootHome();
    ASSERT_FALSE(HasFatalFailure());
    Open();
    DailyRewardPanel::Instance->Claim();
    EXPECT_EQ(Coins(), 100);
    CloseAndWait();
    struct Step {
        const char* name;
        DateTime now;
        int coins, hearts, streak;
        bool notice;
    };
    // The latest claimed date counts, not the last one seen. A month forward pays only day 2, 2
    // hearts, for 3 in all. The real tomorrow then lies before that claim and pays nothing. The
    // day after the month pays day 3, 200 coins, for 300 in all.
    const Step steps[] = {
        {"a day back", monday.AddDays(-1), 100, 1, 1, false},
        {"a year back", monday.AddDays(-365), 100, 1, 1, false},
        {"a month forward pays one day", monday.AddDays(30), 100, 3, 2, true},
        {"back to the real tomorrow", monday.AddDays(1), 100, 3, 2, false},
        {"the day after the month forward", monday.AddDays(31), 300, 3, 3, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        DateTime::SetNowForTests(s.now);
        // The home screen shown again (back from a level), as the badge is checked then.
        engine::GameObject* gift = Find(kGift);
        ASSERT_NE(gift, nullptr);
        gift->SetActive(false);
        gift->SetActive(true);
        Frame();
        // The badge is read before the claim, since claiming puts it out.
        EXPECT_EQ(Shown(std::string(kGift) + "/Notice"), s.notice);
        Open();
        DailyRewardPanel::Instance->Claim();
        // The second claim on the same date must change nothing, even where the first one paid.
        DailyRewardPanel::Instance->Claim();
        Seconds(1);
        CloseAndWait();
        EXPECT_EQ(Coins(), s.coins);
        EXPECT_EQ(Hearts(), s.hearts);
        EXPECT_EQ(PrefInfo::GetDailyStreak(), s.streak);
    }
}

// The skin day's purse is paid with the claim, not when the skin's panel closes, so closing
// it early (or the app dying behind it) loses nothing; its message waits for the panel.
TEST_F(DailyRewardTest, TheSkinDayPaysItsPurseWithTheClaim) {
    // Six days claimed make the seventh, the skin day, the next to pay.
    Prefs::SetInt(PrefInfo::kDailyStreak.key, 6);
    BootHome();
    ASSERT_FALSE(HasFatalFailure());
    Open();
    DailyRewardPanel::Instance->Claim();
    Frame();
    EXPECT_TRUE(RewardPanel::Instance->IsShown());
    EXPECT_EQ(Coins(), DailyRewardPanel::kPurseCoins);
    // The 1 is the heart stored by BootHome.
    EXPECT_EQ(Hearts(), 1 + DailyRewardPanel::kPurseHearts);
    EXPECT_TRUE(PrefInfo::IsUnlocked(DailyRewardPanel::kPurseSkin, 0));
    EXPECT_FALSE(MessagePanel::Instance->IsShown());
    RewardPanel::Instance->Close();
    Seconds(1);
    EXPECT_TRUE(MessagePanel::Instance->IsShown());
    // Unchanged coins show that closing the skin's panel does not pay the purse a second time.
    EXPECT_EQ(Coins(), DailyRewardPanel::kPurseCoins);
    EXPECT_EQ(PrefInfo::GetDailyStreak(), 7);
    // Every day claimed: nothing more, ever.
    DateTime::SetNowForTests(monday.AddDays(3));
    // -1 means that no day can be claimed. Three days later the date would allow a claim, but the
    // streak of 7 has used up the calendar.
    EXPECT_EQ(DailyStreak::Claimable(DailyRewardPanel::Instance->Days()), -1);
}

} // namespace
