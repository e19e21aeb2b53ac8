/*
 * Keeps the game's values in the preference store and repairs bad ones as they are read. The
 * getter and setter of a composite value share one Key function, so a change to its format loses
 * touch with what players have stored. Integer and level-stat getters correct only what they
 * return and leave the store alone, while GetDateTime writes its replacement back. The Add methods
 * read through the getter, saturate and then write, so a corrected value reaches the store with
 * the next addition.
 */
#include "game/base/PrefInfo.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

using engine::DateTime;
using engine::Log;
using engine::Prefs;

namespace game {

namespace {
// A counter that only ever grows from `floor`: a stored value below it is bad data.
int AtLeast(const std::string& key, int stored, int floor) {
    if (stored >= floor) return stored;
    // Only the returned value is corrected, so the warning comes back on each read until a setter
    // stores a good one.
    Log::Warning("prefs: ", key, " holds ", stored, ", read as ", floor);
    return floor;
}
} // namespace

// Balances are not clamped to a range, but a sum past the 32-bit limits stops there.
int PrefInfo::SaturatingAdd(int a, int b) {
    // Widened before adding, because int overflow is undefined: 2147483647 + 1 is held at
    // 2147483647.
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

std::string PrefInfo::TotalUnlockedLevelKey(GameMode mode) {
    return std::string("TotalUnlockedLevel_") + GameModeName(mode);
}

std::string PrefInfo::StatsKey(int level, GameMode mode) {
    return "Stats_" + std::to_string(level) + "_" + GameModeName(mode);
}

std::string PrefInfo::DidShowKey(int row, int index) {
    return "DidShow_" + std::to_string(row) + "_" + std::to_string(index);
}

std::string PrefInfo::LockKey(int id, int type) {
    // The type goes before the id, the reverse of the parameters: id 5 of type 1 gives Lock_1_5.
    return "Lock_" + std::to_string(type) + "_" + std::to_string(id);
}

std::string PrefInfo::AdCountKey(int id, int type) {
    // Here the id comes first, unlike LockKey, with no underscore after the prefix: id 5 of type 1
    // gives AdCount5_1.
    return "AdCount" + std::to_string(id) + "_" + std::to_string(type);
}

std::string PrefInfo::AchievementLevelKey(int id) {
    return "AchievementLevel" + std::to_string(id);
}

std::string PrefInfo::AchievementProgressKey(int id) {
    return "AchievementProgress" + std::to_string(id);
}

std::string PrefInfo::AchievementNoticeKey(int id, int tier) {
    return "AchievementNotice_" + std::to_string(id) + "_" + std::to_string(tier);
}

int PrefInfo::GetTotalUnlockedLevel(GameMode mode) {
    std::string key = TotalUnlockedLevelKey(mode);
    return AtLeast(key, Prefs::GetInt(key, 1), 1);
}

void PrefInfo::SetTotalUnlockedLevel(int total, GameMode mode) {
    Prefs::SetInt(TotalUnlockedLevelKey(mode), total);
}

void PrefInfo::AdvanceTotalUnlockedLevel(GameMode mode) {
    // Starts from the corrected value: a stored -4 reads as 1, so 2 is written.
    SetTotalUnlockedLevel(SaturatingAdd(GetTotalUnlockedLevel(mode), 1), mode);
}

std::string PrefInfo::GetLevelStats(int level, GameMode mode) {
    // Level 1 starts unlocked with no stars, so a fresh store has a level to play.
    const char* def = level == 1 ? "01" : "00";
    std::string key = StatsKey(level, mode);
    std::string stats = Prefs::GetString(key, def);
    // Only the first character is checked, the one GetLevelStar needs. The cast matters because
    // isdigit is undefined for negative char values.
    if (stats.empty() || !std::isdigit(static_cast<unsigned char>(stats[0]))) {
        Log::Warning("prefs: ", key, " holds \"", stats, "\", read as ", def);
        return def;
    }
    return stats;
}

void PrefInfo::SetLevelStats(int level, GameMode mode, int totalStar, bool isUnlocked) {
    // Three stars and unlocked give "31". The star count must be one digit, since GetLevelStar
    // reads a single character: 10 would come back as 1.
    Prefs::SetString(StatsKey(level, mode), std::to_string(totalStar) + (isUnlocked ? "1" : "0"));
}

int PrefInfo::GetLevelStar(int level, GameMode mode) {
    // GetLevelStats returns a text that starts with a digit, so index 0 exists and "31" gives 3.
    return GetLevelStats(level, mode)[0] - '0';
}

int PrefInfo::GetRewardProgress() {
    return AtLeast(kGiftProgress.key, kGiftProgress.Get(), 0);
}
void PrefInfo::SetRewardProgress(int value) {
    kGiftProgress.Set(value);
}
void PrefInfo::AddRewardProgress(int amount) {
    SetRewardProgress(SaturatingAdd(GetRewardProgress(), amount));
}

int PrefInfo::GetCoin() {
    return kCoin.Get();
}
void PrefInfo::SetCoin(int value) {
    kCoin.Set(value);
}
void PrefInfo::AddCoin(int amount) {
    kCoin.Set(SaturatingAdd(GetCoin(), amount));
}
int PrefInfo::GetGem() {
    return kGem.Get();
}
void PrefInfo::SetGem(int value) {
    kGem.Set(value);
}
void PrefInfo::AddGem(int amount) {
    kGem.Set(SaturatingAdd(GetGem(), amount));
}
int PrefInfo::GetHeart() {
    // Clamped silently, unlike the counters that go through AtLeast.
    return std::max(0, kHeart.Get());
}
void PrefInfo::SetHeart(int value) {
    kHeart.Set(value);
}

namespace {
// A grant of hearts gives at least one: nothing or less is bad data, read as the default.
int HeartGrant(const IntPrefKey& key) {
    int stored = key.Get();
    // Zero is refused as well: with the default of 3, a stored 0 grants 3 hearts.
    if (stored > 0) return stored;
    Log::Warning("prefs: ", key.key, " holds ", stored, ", read as ", key.def);
    return key.def;
}
} // namespace

int PrefInfo::Get_MoreHeart() {
    return HeartGrant(kMoreHeart);
}
void PrefInfo::Set_MoreHeart(int value) {
    kMoreHeart.Set(value);
}
int PrefInfo::Get_BonusHeart() {
    return HeartGrant(kBonusHeart);
}
void PrefInfo::Set_BonusHeart(int value) {
    kBonusHeart.Set(value);
}
int PrefInfo::Get_MoveCam() {
    return kMoveCam.Get();
}
void PrefInfo::Set_MoveCam(int value) {
    kMoveCam.Set(value);
}
int PrefInfo::Get_LevelABTest() {
    return kLevelABTest.Get();
}
void PrefInfo::Set_LevelABTest(int value) {
    kLevelABTest.Set(value);
}

int PrefInfo::GetCurrentSkin(int) {
    return kSkin.Get();
}
void PrefInfo::SetCurrentSkin(int c, int) {
    kSkin.Set(c);
}

bool PrefInfo::IsUnlocked(int id, int type) {
    // Decided before the store is read, so writing a 0 for this skin does not lock it.
    if (id == 0 && type == 0) return true;
    return Prefs::GetInt(LockKey(id, type), 0) != 0;
}

void PrefInfo::SetUnlocked(int id, bool active, int type) {
    Prefs::SetInt(LockKey(id, type), active ? 1 : 0);
}

int PrefInfo::GetTrialSkin() {
    return kTrialSkin.Get();
}
void PrefInfo::SetTrialSkin(int value) {
    kTrialSkin.Set(value);
}
int PrefInfo::GetBeforeTrialSkin() {
    return kBeforeTrialSkin.Get();
}
void PrefInfo::SetBeforeTrialSkin(int value) {
    kBeforeTrialSkin.Set(value);
}

DateTime PrefInfo::GetLastTrialTime() {
    // A missing key is left missing here, but a text that does not parse is still overwritten with
    // the default time.
    return GetDateTime(kLastTrialTime, DateTime(), false);
}
void PrefInfo::SetLastTrialTime(DateTime time) {
    SetDateTime(kLastTrialTime, time);
}

int PrefInfo::GetAdCount(int id, int type) {
    return Prefs::GetInt(AdCountKey(id, type), 0);
}
void PrefInfo::SetAdCount(int id, int type, int adCount) {
    Prefs::SetInt(AdCountKey(id, type), adCount);
}

DateTime PrefInfo::GetLastSpinTime() {
    // The fallback moves with the clock, so it is written on the first read. Otherwise each read
    // would again find the last spin exactly a day ago.
    return GetDateTime(kLastSpinTime, DateTime::Now().AddDays(-1), true);
}
void PrefInfo::SetLastSpinTime(DateTime time) {
    SetDateTime(kLastSpinTime, time);
}

int PrefInfo::GetDailyStreak() {
    return AtLeast(kDailyStreak.key, kDailyStreak.Get(), 0);
}
void PrefInfo::SetDailyStreak(int value) {
    kDailyStreak.Set(value);
}
void PrefInfo::AddDailyStreak(int amount) {
    SetDailyStreak(SaturatingAdd(GetDailyStreak(), amount));
}

DateTime PrefInfo::GetLastRewardTime() {
    // Read at any hour of the 10th, a missing key gives midnight on the 8th.
    return GetDateTime(kLastRewardTime, DateTime::Now().AddDays(-2).Date(), true, true);
}
void PrefInfo::SetNextRewardTime(DateTime time) {
    // Writes the same key that GetLastRewardTime reads, in the same short form.
    SetDateTime(kLastRewardTime, time, true);
}

int PrefInfo::GetAchivementLevel(int id) {
    return Prefs::GetInt(AchievementLevelKey(id), 0);
}
void PrefInfo::SetAchivementLevel(int id, int c) {
    Prefs::SetInt(AchievementLevelKey(id), c);
}
int PrefInfo::GetAchivementProgress(int id) {
    return Prefs::GetInt(AchievementProgressKey(id), 0);
}
void PrefInfo::SetAchivementProgress(int id, int c) {
    Prefs::SetInt(AchievementProgressKey(id), c);
    // Listeners receive only the id, so the new progress has to be in the store before they read
    // it. The event is raised even when the value did not change.
    onAchivementProgress.Invoke(id);
}

DateTime PrefInfo::GetDateTime(std::string_view key, DateTime fallback, bool writeWhenMissing,
                               bool shortForm) {
    // Cut to its date first, so the value returned now matches what a later read parses from the
    // short text.
    if (shortForm) fallback = fallback.Date();
    if (!Prefs::HasKey(key)) {
        if (writeWhenMissing) SetDateTime(key, fallback, shortForm);
        return fallback;
    }
    std::string text = Prefs::GetString(key);
    // A short-form key may hold a text with a time of day, which is dropped here.
    if (auto parsed = DateTime::Parse(text)) return shortForm ? parsed->Date() : *parsed;
    std::string replacement = shortForm ? fallback.ToShortText() : fallback.ToText();
    Log::Warning("prefs: ", key, " holds \"", text, "\", not a date; reset to ", replacement);
    // Written back even when `writeWhenMissing` is false, as that flag covers only an absent key.
    // Later reads then find a date and do not warn again.
    SetDateTime(key, fallback, shortForm);
    return fallback;
}

void PrefInfo::SetDateTime(std::string_view key, DateTime time, bool shortForm) {
    Prefs::SetString(key, shortForm ? time.ToShortText() : time.ToText());
}

} // namespace game
