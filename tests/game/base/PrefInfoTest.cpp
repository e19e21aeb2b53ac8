/*
 * Checks how saved player values behave at the border between PrefInfo and the raw Prefs store. A
 * test writes through one side and reads through the other, which pins the key texts, the stored
 * formats, the defaults and the handling of unreadable values. The store and the clock are static
 * and shared by the tests, so the fixture resets both before and after each one.
 */
#include "game/base/PrefInfo.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::DateTime;
using engine::Log;
using engine::Prefs;
using game::GameMode;
using game::PrefInfo;

namespace {

// A fresh in-memory store and a fixed clock for every test.
class PrefInfoTest : public ::testing::Test {
protected:
    // The date sits just after a month's end: one day back is 2026-02-28 and two days back is
    // 2026-02-27, so date defaults must cross into February. The odd time of day tells a full
    // timestamp from a bare date.
    const DateTime now{2026, 3, 1, 8, 30, 15};

    void SetUp() override {
        Prefs::SetStore(nullptr);
        DateTime::SetNowForTests(now);
    }
    // Without this the fixed clock would leak into later tests in the same program.
    void TearDown() override {
        DateTime::SetNowForTests(std::nullopt);
        Prefs::SetStore(nullptr);
    }
};

TEST_F(PrefInfoTest, AFreshStoreReadsTheDocumentedDefaults) {
    // Each reader is wrapped to return an int, so numbers, switches and ownership flags go through
    // one loop and a failure names its row.
    struct Case {
        const char* what;
        std::function<int()> read;
        int expected;
    };
    const std::vector<Case> cases = {
        {"coins", [] { return PrefInfo::GetCoin(); }, 0},
        {"gems", [] { return PrefInfo::GetGem(); }, 0},
        {"hearts", [] { return PrefInfo::GetHeart(); }, 1},
        {"more hearts", [] { return PrefInfo::Get_MoreHeart(); }, 3},
        {"bonus hearts", [] { return PrefInfo::Get_BonusHeart(); }, 3},
        {"current skin", [] { return PrefInfo::GetCurrentSkin(); }, 0},
        {"trial skin", [] { return PrefInfo::GetTrialSkin(); }, -1},
        {"before-trial skin", [] { return PrefInfo::GetBeforeTrialSkin(); }, 0},
        {"gift progress", [] { return PrefInfo::GetRewardProgress(); }, 0},
        {"daily streak", [] { return PrefInfo::GetDailyStreak(); }, 0},
        {"move cam", [] { return PrefInfo::Get_MoveCam(); }, 0},
        {"level A/B test", [] { return PrefInfo::Get_LevelABTest(); }, 0},
        {"sound on", [] { return PrefInfo::kSoundOn.Get(); }, 1},
        {"music on", [] { return PrefInfo::kMusicOn.Get(); }, 1},
        {"vibration", [] { return PrefInfo::kVibration.Get(); }, 1},
        {"random level", [] { return PrefInfo::kRandomLevel.Get(); }, 1},
        {"count session", [] { return PrefInfo::kCountSession.Get(); }, 1},
        {"time between popups", [] { return PrefInfo::kTimeBetweenPopup.Get(); }, 90},
        {"skin (0, 0) owned", [] { return int(PrefInfo::IsUnlocked(0, 0)); }, 1},
        {"skin (1, 0) owned", [] { return int(PrefInfo::IsUnlocked(1, 0)); }, 0},
        {"skin (0, 1) owned", [] { return int(PrefInfo::IsUnlocked(0, 1)); }, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read(), c.expected) << c.what;
    // The stats text holds the stars in its first character and the open flag in its second. So
    // "01" is level 1, open with no stars, and "00" is level 2, still closed.
    for (int m = 0; m < game::kGameModeCount; ++m) {
        auto mode = static_cast<GameMode>(m);
        EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(mode), 1) << game::GameModeName(mode);
        EXPECT_EQ(PrefInfo::GetLevelStats(1, mode), "01") << game::GameModeName(mode);
        EXPECT_EQ(PrefInfo::GetLevelStats(2, mode), "00") << game::GameModeName(mode);
    }
    EXPECT_EQ(PrefInfo::kLanguage.Get(), "en");
    EXPECT_EQ(PrefInfo::kPopUpInternet.Get(), "TRY AGAIN");
    EXPECT_EQ(PrefInfo::kSkinRescueSkip.Get(), "Lose it");
    // This setting is numeric but kept as text, so it is compared as text.
    EXPECT_EQ(PrefInfo::kAdSettingTimeReward.Get(), "15");
    // Reading defaults writes nothing (the date keys are the documented exception).
    EXPECT_FALSE(Prefs::HasKey("Coin"));
    // One key with a fixed name and one built from a mode stand for the rest.
    EXPECT_FALSE(Prefs::HasKey("TotalUnlockedLevel_Block"));
}

// Saved data is found by these exact texts: a changed key would make an existing value read as its
// default. The setters are given different numbers for each argument, so a swapped pair shows in
// the key.
TEST_F(PrefInfoTest, KeysAreExactTextsWithModesByName) {
    PrefInfo::SetTotalUnlockedLevel(5, GameMode::Dungeon);
    PrefInfo::SetLevelStats(12, GameMode::Block, 3, true);
    PrefInfo::SetLevelStats(4, GameMode::IQ, 0, false);
    PrefInfo::SetCurrentSkin(7, 1);
    PrefInfo::SetUnlocked(3, true, 2);
    PrefInfo::SetAdCount(3, 2, 4);
    PrefInfo::SetAchivementLevel(9, 2);
    PrefInfo::SetAchivementProgress(9, 40);

    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_Dungeon"), 5);
    EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 1); // modes are independent
    EXPECT_EQ(Prefs::GetString("Stats_12_Block"), "31");
    EXPECT_EQ(Prefs::GetString("Stats_4_IQ"), "00");
    // The skin was set with type 1, yet the key ends in 0: the type does not take part.
    EXPECT_EQ(Prefs::GetInt("Skin0"), 7);
    EXPECT_EQ(PrefInfo::GetCurrentSkin(0), 7); // one current skin whatever the type
    // The key puts the type before the skin, the reverse of the order in the call that set it.
    EXPECT_EQ(Prefs::GetInt("Lock_2_3"), 1);
    EXPECT_EQ(Prefs::GetInt("AdCount3_2"), 4);
    EXPECT_EQ(Prefs::GetInt("AchievementLevel9"), 2);
    EXPECT_EQ(Prefs::GetInt("AchievementProgress9"), 40);
    EXPECT_EQ(PrefInfo::DidShowKey(1, 2), "DidShow_1_2");
    EXPECT_EQ(PrefInfo::AchievementNoticeKey(3, 1), "AchievementNotice_3_1");
    EXPECT_EQ(PrefInfo::kMoreHeart.key, std::string("More Heart"));
    // The key's spelling differs from the constant's name and has to stay as it is to match stored
    // data.
    EXPECT_EQ(PrefInfo::kDailyStreak.key, std::string("DailyStreek"));
}

// A stats text counts only if it starts with a digit. Anything else reads as the level's default,
// "01" for level 1 and "00" for the others tried here, and leaves a log entry naming the key.
TEST_F(PrefInfoTest, StatsReadTheirFirstDigitAndBadTextReadsAsTheLevelDefault) {
    PrefInfo::SetLevelStats(7, GameMode::Block, 3, true);
    EXPECT_EQ(PrefInfo::GetLevelStar(7, GameMode::Block), 3);
    EXPECT_EQ(PrefInfo::GetLevelStar(8, GameMode::Block), 0);

    struct Case {
        int level;
        const char* stored;
        const char* expected;
    };
    // The sign in "-31" and the space in " 3" are not skipped, so neither yields a 3. The last row
    // is valid and must come back unchanged.
    for (const Case& c : std::vector<Case>{
             {1, "x1", "01"}, {5, "", "00"}, {5, "-31", "00"}, {5, " 3", "00"}, {5, "01", "01"}}) {
        Prefs::SetString(PrefInfo::StatsKey(c.level, GameMode::Tower), c.stored);
        Log::BeginCapture();
        EXPECT_EQ(PrefInfo::GetLevelStats(c.level, GameMode::Tower), c.expected) << c.stored;
        std::string log = Log::EndCapture();
        // Both sides are booleans: the key appears in the log exactly when the stored text was
        // bad, so the valid "01" must stay silent.
        EXPECT_EQ(log.find("Stats_") != std::string::npos, std::string(c.stored) != "01")
            << c.stored << ": " << log;
    }
    // As text, 31 would mean three stars; stored as an int it must not be converted.
    Prefs::SetInt(PrefInfo::StatsKey(5, GameMode::Tower), 31); // written with the wrong type
    EXPECT_EQ(PrefInfo::GetLevelStar(5, GameMode::Tower), 0);
}

// A coin total may go below zero, as 250 - 300 gives -50, while hearts are raised to zero on
// reading only.
TEST_F(PrefInfoTest, WalletsAddWithoutClampingButHeartsNeverReadNegative) {
    PrefInfo::AddCoin(250);
    PrefInfo::AddCoin(-300);
    EXPECT_EQ(PrefInfo::GetCoin(), -50);
    PrefInfo::SetGem(5);
    PrefInfo::AddGem(3);
    EXPECT_EQ(PrefInfo::GetGem(), 8);
    // A sum past the 32-bit range stops at its end instead of wrapping round to a loss.
    PrefInfo::SetCoin(INT32_MAX - 1);
    // The true sum is nine past the limit, so the total stays at INT32_MAX.
    PrefInfo::AddCoin(10);
    EXPECT_EQ(PrefInfo::GetCoin(), INT32_MAX);

    PrefInfo::SetHeart(-2);
    EXPECT_EQ(PrefInfo::GetHeart(), 0);
    EXPECT_EQ(Prefs::GetInt("Heart"), -2); // the stored value is left as it is
}

TEST_F(PrefInfoTest, SkinOwnershipCountsAnyNonZeroValue) {
    // Written straight to the store, as SetUnlocked takes only a bool and could not produce a 2.
    Prefs::SetInt("Lock_0_4", 2);
    EXPECT_TRUE(PrefInfo::IsUnlocked(4, 0));
    PrefInfo::SetUnlocked(4, false, 0);
    EXPECT_FALSE(PrefInfo::IsUnlocked(4, 0));
    // The write is accepted, but reading skin 0 of type 0 still answers owned.
    PrefInfo::SetUnlocked(0, false, 0);
    EXPECT_TRUE(PrefInfo::IsUnlocked(0, 0)); // the starting skin is never lost
}

// The first read of a missing spin or reward time stores its default, so the waiting time counts
// from a fixed moment. The spin time starts one day back to the second, the reward time two days
// back at midnight.
TEST_F(PrefInfoTest, FirstReadsOfTheTimersWriteTheirStartingValues) {
    EXPECT_EQ(PrefInfo::GetLastSpinTime(), now.AddDays(-1));
    EXPECT_EQ(Prefs::GetString("LastSpinTime"), "2026-02-28 08:30:15");
    EXPECT_EQ(PrefInfo::GetLastRewardTime(), DateTime(2026, 2, 27));
    EXPECT_EQ(Prefs::GetString("LastRewardTime"), "2026-02-27");

    // Later reads give the stored values, not a new "now minus ...".
    DateTime::SetNowForTests(now.AddDays(10));
    // A default worked out again from the moved clock would be 2026-03-10 08:30:15.
    EXPECT_EQ(PrefInfo::GetLastSpinTime(), now.AddDays(-1));
    EXPECT_EQ(PrefInfo::GetLastRewardTime(), DateTime(2026, 2, 27));
}

TEST_F(PrefInfoTest, WrittenTimesReadBackToTheSecondAndRewardTimesToTheDay) {
    DateTime t(2025, 12, 31, 23, 59, 58);
    PrefInfo::SetLastSpinTime(t);
    PrefInfo::SetLastTrialTime(t);
    // Despite the different name this writes the LastRewardTime key, and only the day is kept: the
    // time 23:59:58 is gone when it is read back.
    PrefInfo::SetNextRewardTime(t);
    EXPECT_EQ(PrefInfo::GetLastSpinTime(), t);
    EXPECT_EQ(PrefInfo::GetLastTrialTime(), t);
    EXPECT_EQ(Prefs::GetString("LastRewardTime"), "2025-12-31");
    EXPECT_EQ(PrefInfo::GetLastRewardTime(), DateTime(2025, 12, 31));
}

TEST_F(PrefInfoTest, AStoredDateThatDoesNotParseTakesTheDefaultRewrittenAndLogged) {
    // Besides plain garbage and empty text, these are another date format, a day that does not
    // exist in February, and a valid date with a trailing space. Parsing is strict, so each falls
    // back to the default.
    for (const char* stored :
         {"garbage", "", "12/23/2026 10:00:00 PM", "2026-02-30 10:00:00", "2026-03-01 08:30:15 "}) {
        // Set again in every round, because the reads below replace the bad spin and reward texts
        // with good ones.
        Prefs::SetString("LastSpinTime", stored);
        Prefs::SetString("LastRewardTime", stored);
        Prefs::SetString("LastTrialTime", stored);
        Log::BeginCapture();
        EXPECT_EQ(PrefInfo::GetLastSpinTime(), now.AddDays(-1)) << stored;
        EXPECT_EQ(PrefInfo::GetLastRewardTime(), DateTime(2026, 2, 27)) << stored;
        // A trial whose start is lost reads as long over, so it ends.
        EXPECT_LT(PrefInfo::GetLastTrialTime(), now.AddDays(-365)) << stored;
        // One capture covers all three reads, so the log has to name each key separately.
        std::string log = Log::EndCapture();
        for (const char* key : {"LastSpinTime", "LastRewardTime", "LastTrialTime"})
            EXPECT_NE(log.find(key), std::string::npos) << stored << ": " << log;
        // The repaired text is in the store, so the next read parses it without falling back.
        EXPECT_EQ(Prefs::GetString("LastSpinTime"), "2026-02-28 08:30:15");
        EXPECT_EQ(Prefs::GetString("LastRewardTime"), "2026-02-27");
    }
    // A date key written with the wrong type counts as unreadable too.
    Prefs::SetInt("LastSpinTime", 5);
    EXPECT_EQ(PrefInfo::GetLastSpinTime(), now.AddDays(-1));
    EXPECT_EQ(Prefs::GetString("LastSpinTime"), "2026-02-28 08:30:15");
}

// Unlike the spin and reward times, these defaults are handed back without being stored, so a
// missing key stays missing.
TEST_F(PrefInfoTest, AMissingTrialTimeIsNotWritten) {
    EXPECT_LT(PrefInfo::GetLastTrialTime(), now);
    EXPECT_FALSE(Prefs::HasKey("LastTrialTime"));
    // The last argument, false, asks for the default without writing it.
    EXPECT_EQ(
        PrefInfo::GetDateTime(PrefInfo::kTimeToShowAds, PrefInfo::TimeToShowAdsDefault(), false),
        DateTime(1990, 1, 1));
    EXPECT_FALSE(Prefs::HasKey("TimeToShowAds"));
}

TEST_F(PrefInfoTest, AchievementProgressIsAnnouncedAfterItIsWritten) {
    std::vector<std::pair<int, int>> seen;
    // The listener reads the value back from inside the call, so a notice sent before the write
    // would record the old progress instead of 12.
    uint64_t token = PrefInfo::onAchivementProgress.Add([&](int id) {
        seen.push_back({id, PrefInfo::GetAchivementProgress(id)});
    });
    PrefInfo::SetAchivementProgress(4, 12);
    // The event is static and the listener refers to a local vector, so it must be removed before
    // the test returns.
    PrefInfo::onAchivementProgress.Remove(token);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(4, 12));
}

} // namespace
