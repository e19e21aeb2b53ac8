/*
 * Works out from the stored streak and last claim date which calendar day can be claimed, then
 * pays and records it.
 */
#include "game/economy/DailyStreak.h"

#include "engine/prefs/Prefs.h"
#include "game/base/PrefInfo.h"

using engine::DateTime;

namespace game {

int DailyStreak::Next() {
    return PrefInfo::GetDailyStreak();
}

bool DailyStreak::ClaimedToday() {
    return PrefInfo::GetLastRewardTime().Date() >= DateTime::Now().Date();
}

int DailyStreak::Claimable(int days) {
    int next = Next();
    // With 7 days and a streak of 7 the first test fails, so a finished calendar gives -1 instead
    // of wrapping.
    return next < days && !ClaimedToday() ? next : -1;
}

int DailyStreak::Claim(int days, const std::function<void(int day)>& grant) {
    int day = Claimable(days);
    if (day < 0) return -1;
    {
        engine::Prefs::Transaction together;
        if (grant) grant(day);
        PrefInfo::SetNextRewardTime(DateTime::Now());
        PrefInfo::AddDailyStreak(1);
    }
    onClaimed.Invoke(day);
    return day;
}

} // namespace game
