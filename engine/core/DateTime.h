#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A wall-clock local date and time to the second, as the meta-game's timers store it. The
// arithmetic is done on a plain count of calendar days and seconds, never through the process's
// time zone, so adding a day is always 24 hours of wall-clock time whatever DST or the locale
// say. Values are always normalised and kept within the years 0000-9999, the span the text
// form can write and read back.
class DateTime {
public:
    // 1970-01-01 00:00:00.
    constexpr DateTime() = default;
    // Out-of-range parts carry over like a calendar would: (2024, 1, 32) is 2024-02-01 and
    // (2024, 3, 0) is 2024-02-29. Results outside the years 0000-9999 are clamped to them.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The local date and time now, or the fixed value set for tests.
    static DateTime Now();
    // Fixes what Now() returns (tests, headless runs); std::nullopt goes back to the real clock.
    static void SetNowForTests(std::optional<DateTime> now);

    int Year() const { return year; }
    int Month() const { return month; } // 1-12
    int Day() const { return day; }     // 1-31
    int Hour() const { return hour; }   // 0-23
    int Minute() const { return minute; }
    int Second() const { return second; }

    // Calendar-correct steps across month and year ends and leap days; negative amounts go back.
    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddMinutes(std::int64_t minutes) const;
    DateTime AddHours(std::int64_t hours) const;
    DateTime AddDays(std::int64_t days) const;
    // Midnight at the start of the same day.
    DateTime Date() const { return DateTime(year, month, day); }

    // to - from, in whole seconds (negative when to is earlier).
    static std::int64_t SecondsBetween(DateTime from, DateTime to);
    // to - from, in hours with the fraction (so 23:59:59 reads just under 24).
    static double TotalHours(DateTime from, DateTime to);
    static bool IsSameDay(DateTime a, DateTime b);

    static bool IsLeapYear(int year);
    // 28-31; 0 for a month outside 1-12.
    static int DaysInMonth(int year, int month);

    // "YYYY-MM-DD HH:MM:SS", the stored form, independent of the device's locale.
    std::string ToText() const;
    // "YYYY-MM-DD".
    std::string ToShortText() const;
    // Accepts exactly ToText's or ToShortText's form (the short form is midnight); anything else
    // (a part out of range, a day the month does not have, extra or missing characters) is
    // std::nullopt, which callers treat as a missing value.
    static std::optional<DateTime> Parse(std::string_view text);

    // Chronological, since the parts are always normalised.
    auto operator<=>(const DateTime&) const = default;

private:
    static DateTime FromTotalSeconds(std::int64_t total);
    std::int64_t TotalSeconds() const;

    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

} // namespace engine
