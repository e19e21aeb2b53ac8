/*
 * Runs the daily reward calendar against a replaced clock and an empty preference store. The story
 * table moves the clock step by step and asks Claimable and Claim the same question, so both have
 * to agree at each moment. The other tests look at the order of grant and record inside one claim,
 * and at stored values that cannot be used as they are. Clock and store outlive a single test, so
 * the fixture resets them.
 */
#include "game/economy/DailyStreak.h"

#include "engine/core/DateTime.h"
#include "engine/prefs/Prefs.h"
#include "game/base/PrefInfo.h"

#include <gtest/gtest.h>

#include <vector>

using engine::DateTime;
using engine::Prefs;
using game::DailyStreak;
using game::PrefInfo;

namespace {

constexpr int kDays = 7;

class DailyStreakTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::SetStore(nullptr); }
    void TearDown() override {
        DateTime::SetNowForTests(std::nullopt);
        Prefs::SetStore(nullptr);
    }
};

// One step of a player's clock: the moment the device says it is, and the day a claim then
// pays (-1: nothing).
struct Step {
    DateTime now;
    // Counts from zero: the story's "day 1" is 0 and the last of the seven days is 6.
    int paid;
};

struct Story {
    const char* name;
    std::vector<Step> steps;
};

TEST_F(DailyStreakTest, ADayIsPaidOncePerCalendarDayWhateverTheClockDoes) {
    // Noon leaves room on both sides: three hours later is still 10 March, while AddDays changes
    // the date alone.
    const DateTime d(2026, 3, 10, 12, 0, 0);
    // In the forward-clock story the claim 40 days on is recorded for 19 April. Going back to 11
    // March therefore pays nothing, and 20 April, the first later date, pays day index 2.
    const Story stories[] = {
        {"a first opening ever pays day 1, a second claim that day nothing",
         {{d, 0}, {d.AddHours(3), -1}}},
        {"23:59 and 00:01 are two calendar days",
         {{DateTime(2026, 3, 10, 23, 59, 0), 0}, {DateTime(2026, 3, 11, 0, 1, 0), 1}}},
        {"missed days do not reset the progress",
         {{d, 0}, {d.AddDays(1), 1}, {d.AddDays(2), 2}, {d.AddDays(5), 3}}},
        {"a clock set back after a claim pays nothing again",
         {{d, 0}, {d.AddDays(-1), -1}, {d.AddDays(-30), -1}, {d, -1}, {d.AddDays(1), 1}}},
        {"a clock set forward pays one day, and back again waits for the date it reached",
         {{d, 0}, {d.AddDays(40), 1}, {d.AddDays(40), -1}, {d.AddDays(1), -1}, {d.AddDays(41), 2}}},
        {"the calendar does not start over once every day is claimed",
         {{d, 0},
          {d.AddDays(1), 1},
          {d.AddDays(2), 2},
          {d.AddDays(3), 3},
          {d.AddDays(4), 4},
          {d.AddDays(5), 5},
          {d.AddDays(6), 6},
          {d.AddDays(7), -1},
          {d.AddDays(8), -1}}},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.name);
        // SetUp runs once per test, not per story, so without this a story would inherit the
        // previous one's streak and date.
        Prefs::SetStore(nullptr);
        for (size_t i = 0; i < story.steps.size(); ++i) {
            const Step& step = story.steps[i];
            SCOPED_TRACE("step " + std::to_string(i) + " at " + step.now.ToText());
            DateTime::SetNowForTests(step.now);
            EXPECT_EQ(DailyStreak::Claimable(kDays), step.paid);
            std::vector<int> granted;
            // The callback collects days in a list, so a grant that runs twice, or runs on a step
            // that pays nothing, shows up as well as a wrong day.
            EXPECT_EQ(DailyStreak::Claim(kDays, [&](int day) { granted.push_back(day); }),
                      step.paid);
            EXPECT_EQ(granted, step.paid < 0 ? std::vector<int>{} : std::vector<int>{step.paid});
            EXPECT_EQ(DailyStreak::Claimable(kDays), -1) << "claimable right after a claim";
        }
    }
}

// The grant runs inside the claim, so what it writes and the claim's record land together; a
// grant that reads the streak still sees the day it is paying for.
TEST_F(DailyStreakTest, TheGrantRunsBeforeTheClaimIsRecorded) {
    DateTime::SetNowForTests(DateTime(2026, 3, 10, 9, 0, 0));
    int streakSeen = -1;
    // The callback reads the stored streak while Claim is still running: 0 at that point, 1 once
    // Claim has returned.
    EXPECT_EQ(DailyStreak::Claim(kDays, [&](int) { streakSeen = PrefInfo::GetDailyStreak(); }), 0);
    EXPECT_EQ(streakSeen, 0);
    EXPECT_EQ(PrefInfo::GetDailyStreak(), 1);
    EXPECT_EQ(Prefs::GetString(PrefInfo::kLastRewardTime), "2026-03-10");
}

TEST_F(DailyStreakTest, BadStoredValuesReadAsSafeDefaults) {
    struct Case {
        const char* name;
        const char* lastTime;
        int streak;
        int claimable;
    };
    // Today is 10 March here. An unreadable date counts as an earlier day, so a streak of 2 pays
    // index 2; a streak of 99 lies beyond index 6 and pays nothing.
    const Case cases[] = {
        {"an unreadable date reads as long ago", "tomorrow-ish", 2, 2},
        {"a date in the locale's own form is not guessed at", "10/03/2026", 2, 2},
        {"a date and time claimed earlier today", "2026-03-10 08:00:00", 2, -1},
        {"a negative streak reads as none", "2026-03-01", -5, 0},
        {"a streak past the calendar pays nothing", "2026-03-01", 99, -1},
    };
    DateTime::SetNowForTests(DateTime(2026, 3, 10, 9, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetStore(nullptr);
        Prefs::SetString(PrefInfo::kLastRewardTime, c.lastTime);
        Prefs::SetInt(PrefInfo::kDailyStreak.key, c.streak);
        EXPECT_EQ(DailyStreak::Claimable(kDays), c.claimable);
    }
}

} // namespace
