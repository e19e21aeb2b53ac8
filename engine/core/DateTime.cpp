/*
 * Does calendar arithmetic by converting dates to a count of seconds since 1970-01-01 00:00 and
 * back. The constructor, the Add methods and Parse all end in FromTotalSeconds, which keeps
 * results between the start of year 0 and the end of year 9999. Values carry no time zone: Now
 * fills them from local time, and a test can replace that reading through a mutex-guarded
 * override. ToText and Parse share one format, so text written by one can be read by the other.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12, any day; day 0 is the last
// day of the month before). Exact for every year, negative ones included.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, std::int64_t d) {
    // Years are counted from March, so the leap day falls at the end of the year, and January and
    // February belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Division truncates toward zero, so negative years are
    // shifted first: year -1 gives era -1, not 0.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yearOfEra = y - era * 400;
    // (153 * n + 2) / 5 is the number of days before month n counted from March: 0 for March, 31
    // for April, 61 for May.
    std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 days lie between 0000-03-01 and 1970-01-01, which therefore comes out as 0.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    std::int64_t year;
    int month, day;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would reach 400.
    std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Day 31 counted from 1 March gives (155 + 2) / 153 = 1, which is April, and then day 31 - 31
    // + 1 = 1.
    std::int64_t mp = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

// Rounds down where C++ rounds toward zero: the second before 1970 is -1, which lands on day -1 at
// second 86399.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr std::int64_t kMinTotal = DaysFromCivil(0, 1, 1) * kSecondsPerDay;
constexpr std::int64_t kMaxTotal =
    DaysFromCivil(9999, 12, 31) * kSecondsPerDay + kSecondsPerDay - 1;

std::int64_t ClampTotal(std::int64_t total) {
    if (total < kMinTotal) return kMinTotal;
    if (total > kMaxTotal) return kMaxTotal;
    return total;
}

// total + delta without overflow, kept within the supported years.
std::int64_t AddClamped(std::int64_t total, std::int64_t delta) {
    // Compares delta with the room left, since the sum itself could overflow; total must already
    // lie within the limits.
    if (delta > kMaxTotal - total) return kMaxTotal;
    if (delta < kMinTotal - total) return kMinTotal;
    return total + delta;
}

// Multiplies a count of units into seconds, saturating instead of overflowing.
std::int64_t ToSeconds(std::int64_t count, std::int64_t unit) {
    // The whole supported span: added to any valid total it already reaches the end, so a larger
    // count changes nothing.
    const std::int64_t limit = kMaxTotal - kMinTotal;
    if (count > limit / unit) return limit;
    if (count < -limit / unit) return -limit;
    return count * unit;
}

struct NowOverride {
    std::mutex mutex;
    std::optional<DateTime> now;
};

NowOverride& Override() {
    static NowOverride state;
    return state;
}

// Reads `count` decimal digits at text[pos]; -1 if any of them is not a digit.
int Digits(std::string_view text, std::size_t pos, std::size_t count) {
    // Does not check bounds, so the caller must check the length first, as Parse does.
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}
} // namespace

DateTime::DateTime(int year_, int month_, int day_, int hour_, int minute_, int second_) {
    // Months outside 1 to 12 carry into the year: month 0 of 2024 is index -1, which gives
    // December 2023. Days and times roll over in the total, so 30 February 2024 becomes 1 March.
    std::int64_t monthIndex = static_cast<std::int64_t>(month_) - 1;
    std::int64_t y = static_cast<std::int64_t>(year_) + FloorDiv(monthIndex, 12);
    int m = static_cast<int>(monthIndex - FloorDiv(monthIndex, 12) * 12) + 1;
    // Far-off years are clamped before the day count so that the arithmetic cannot overflow.
    if (y < -1) y = -1;
    // One year beyond each limit is kept, so that year 10000, month 1, day 0 still gives
    // 9999-12-31.
    if (y > 10000) y = 10000;
    std::int64_t days = DaysFromCivil(y, m, 1) + (static_cast<std::int64_t>(day_) - 1);
    std::int64_t total = days * kSecondsPerDay + static_cast<std::int64_t>(hour_) * 3600 +
                         static_cast<std::int64_t>(minute_) * 60 + second_;
    *this = FromTotalSeconds(total);
}

DateTime DateTime::FromTotalSeconds(std::int64_t total) {
    total = ClampTotal(total);
    std::int64_t days = FloorDiv(total, kSecondsPerDay);
    std::int64_t secondOfDay = total - days * kSecondsPerDay;
    Civil civil = CivilFromDays(days);
    DateTime result;
    result.year = static_cast<int>(civil.year);
    result.month = civil.month;
    result.day = civil.day;
    result.hour = static_cast<int>(secondOfDay / 3600);
    result.minute = static_cast<int>(secondOfDay / 60 % 60);
    result.second = static_cast<int>(secondOfDay % 60);
    return result;
}

std::int64_t DateTime::TotalSeconds() const {
    return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::Now() {
    {
        NowOverride& state = Override();
        std::lock_guard lock(state.mutex);
        if (state.now) return *state.now;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    bool ok = localtime_s(&local, &now) == 0;
#else
    bool ok = localtime_r(&now, &local) != nullptr;
#endif
    if (!ok) {
        Log::Warning("DateTime: local time unavailable, using UTC");
        return DateTime(1970, 1, 1).AddSeconds(static_cast<std::int64_t>(now));
    }
    // A leap second (tm_sec 60) reads as the last second of its minute.
    int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min, second);
}

// Passing nullopt brings the system clock back.
void DateTime::SetNowForTests(std::optional<DateTime> now) {
    NowOverride& state = Override();
    std::lock_guard lock(state.mutex);
    state.now = now;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    return FromTotalSeconds(AddClamped(TotalSeconds(), seconds));
}

DateTime DateTime::AddMinutes(std::int64_t minutes) const {
    return AddSeconds(ToSeconds(minutes, 60));
}

DateTime DateTime::AddHours(std::int64_t hours) const {
    return AddSeconds(ToSeconds(hours, 3600));
}

DateTime DateTime::AddDays(std::int64_t days) const {
    return AddSeconds(ToSeconds(days, kSecondsPerDay));
}

std::int64_t DateTime::SecondsBetween(DateTime from, DateTime to) {
    return to.TotalSeconds() - from.TotalSeconds();
}

double DateTime::TotalHours(DateTime from, DateTime to) {
    return static_cast<double>(SecondsBetween(from, to)) / 3600.0;
}

bool DateTime::IsSameDay(DateTime a, DateTime b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

std::string DateTime::ToText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return buffer;
}

std::string DateTime::ToShortText() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS", nothing before, between or after.
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    // A non-digit gives -1, which the range checks below reject.
    int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    int h = 0, mi = 0, s = 0;
    if (text.size() == 19) {
        if (text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
        h = Digits(text, 11, 2);
        mi = Digits(text, 14, 2);
        s = Digits(text, 17, 2);
    }
    // Checked here because the constructor would accept 2023-02-29 and roll it over to 1 March.
    if (y < 0 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return std::nullopt;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    return DateTime(y, mo, d, h, mi, s);
}

} // namespace engine
