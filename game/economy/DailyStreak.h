#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

#include <functional>

namespace game {

// The daily calendar's progress: "DailyStreek" days claimed, the last on the date
// "LastRewardTime". A day is claimable only on a calendar day after the last claim, so a clock
// set back never reopens a claimed day, and one set forward and back again waits for the date
// it reached; each claim moves the streak by exactly one.
class DailyStreak {
public:
    DailyStreak() = delete;

    // After each claim is stored, with the day index claimed.
    static inline engine::Event<int> onClaimed;

    // The index of the next day to claim.
    static int Next();
    // Whether the last claim was made today (DateTime::Now) or on a later date (a clock set back).
    static bool ClaimedToday();
    // The day index claimable now in a calendar of `days` days, or -1.
    static int Claimable(int days);
    // Claims the claimable day: `grant` pays its reward and the claim is recorded in the same
    // store transaction, so a kill can neither lose the reward nor let it be claimed twice.
    // Returns the index claimed, or -1 (nothing paid) when no day is claimable.
    static int Claim(int days, const std::function<void(int day)>& grant);
};

} // namespace game
