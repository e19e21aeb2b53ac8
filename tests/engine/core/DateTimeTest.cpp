/*
 * Pins how DateTime reads and writes text, does calendar arithmetic, limits its range, compares
 * values and reads the clock. Most cases turn text into a value with At, work on it, and compare
 * the value or its text with a literal, so parsing and formatting are exercised along with
 * whatever else is being tested. The tests are independent of each other except for the
 * replaceable "now", which is shared through a static setter and has to be put back.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using engine::DateTime;

namespace {

// A failed parse is reported together with its text, but EXPECT does not stop the test; value_or
// then supplies a default value, so an empty optional is not dereferenced.
DateTime At(const char* text) {
    std::optional<DateTime> parsed = DateTime::Parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(DateTime());
}

} // namespace

TEST(DateTimeTest, TextRoundTrips) {
    // Single-digit parts such as 09:05:01 check the zero padding, and the last two entries are the
    // ends of the range that a later test clamps to.
    const char* texts[] = {"2024-02-29 23:59:59", "1999-12-31 00:00:00", "2025-07-04 09:05:01",
                           "0000-01-01 00:00:00", "9999-12-31 23:59:59"};
    for (const char* text : texts)
        EXPECT_EQ(At(text).ToText(), text);

    DateTime value(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(value.ToText(), "2024-03-05 07:08:09");
    EXPECT_EQ(value.ToShortText(), "2024-03-05");
    // An empty optional compares unequal to a plain DateTime, so a failed parse also fails here
    // without a separate has_value check.
    EXPECT_EQ(DateTime::Parse(value.ToText()), value);
    // The short form reads back as midnight of its day.
    EXPECT_EQ(DateTime::Parse(value.ToShortText()), DateTime(2024, 3, 5));
    EXPECT_EQ(DateTime::Parse("2024-03-05"), value.Date());
}

TEST(DateTimeTest, ParseRejectsAnythingButTheTwoForms) {
    // The entries run from parts out of range to wrong shapes: missing or extra characters, other
    // separators, and a sign where a digit belongs.
    const char* rejected[] = {
        "",
        "2023-02-29",          // not a leap year
        "2100-02-29",          // century, not a leap year
        "2024-02-30",          //
        "2024-04-31",          //
        "2024-13-01",          //
        "2024-00-10",          //
        "2024-01-00",          //
        "2024-01-01 24:00:00", //
        "2024-01-01 12:60:00", //
        "2024-01-01 12:00:60", //
        "2024-01-01 12:00",    // missing seconds
        "2024-01-01 12:00:00 ",
        " 2024-01-01",
        "2024-01-01x",
        "2024-01-01 12:00:00Z",
        "2024-01-01T12:00:00",
        "2024-1-01",
        "2024/01/01",
        "+024-01-01",
        "2024-01-0a",
        "2024-01--1",
        "1/2/2024 3:04:05 PM",
    };
    for (const char* text : rejected)
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
    // The explicit length of 11 keeps the NUL after the ten visible characters, so a parser that
    // stopped at the NUL would wrongly see a good date.
    EXPECT_FALSE(DateTime::Parse(std::string("2024-01-01\0", 11)).has_value());
    // 2000 is divisible by 400 and so is a leap year, unlike 2100 in the list above.
    EXPECT_TRUE(DateTime::Parse("2000-02-29").has_value());
}

TEST(DateTimeTest, ArithmeticFollowsTheCalendar) {
    struct Case {
        const char* start;
        std::int64_t days, seconds;
        const char* expected;
    };
    // Days and seconds may have opposite signs. In the last case two days back gives 06-13
    // 18:00:00, and 86399 seconds forward from there gives 06-14 17:59:59.
    const Case cases[] = {
        {"2024-02-28 12:00:00", 1, 0, "2024-02-29 12:00:00"},
        {"2024-02-28 12:00:00", 2, 0, "2024-03-01 12:00:00"},
        {"2023-02-28 12:00:00", 1, 0, "2023-03-01 12:00:00"},
        {"2100-02-28 00:00:00", 1, 0, "2100-03-01 00:00:00"},
        {"2000-02-28 00:00:00", 1, 0, "2000-02-29 00:00:00"},
        {"2024-03-01 00:00:00", -1, 0, "2024-02-29 00:00:00"},
        {"2024-01-01 00:00:00", 366, 0, "2025-01-01 00:00:00"},
        {"2024-01-31 10:00:00", 30, 0, "2024-03-01 10:00:00"},
        {"2023-12-31 23:59:59", 0, 1, "2024-01-01 00:00:00"},
        {"2024-01-01 00:00:00", 0, -1, "2023-12-31 23:59:59"},
        {"2024-03-10 01:30:00", 0, 3600, "2024-03-10 02:30:00"}, // no DST gap in local text
        {"2024-06-15 18:00:00", -2, 86399, "2024-06-14 17:59:59"},
    };
    for (const Case& c : cases) {
        DateTime start = At(c.start);
        EXPECT_EQ(start.AddDays(c.days).AddSeconds(c.seconds).ToText(), c.expected)
            << c.start << " + " << c.days << " d + " << c.seconds << " s";
        // The difference must undo the addition, with every day counted as 86400 seconds. For the
        // last case that is -172800 + 86399 = -86401.
        EXPECT_EQ(DateTime::SecondsBetween(start, At(c.expected)), c.days * 86400 + c.seconds);
    }
    EXPECT_EQ(At("2024-01-01 00:00:00").AddMinutes(-1).ToText(), "2023-12-31 23:59:00");
    // 23 + 25 = 48 hours after the start of January 1, so two midnights are crossed.
    EXPECT_EQ(At("2024-01-01 23:00:00").AddHours(25).ToText(), "2024-01-03 00:00:00");
}

TEST(DateTimeTest, ConstructorCarriesOverOutOfRangeParts) {
    EXPECT_EQ(DateTime(2024, 1, 32).ToShortText(), "2024-02-01");
    // Day 0 is the day before the first of the month, which is the 29th in the leap year 2024.
    EXPECT_EQ(DateTime(2024, 3, 0).ToShortText(), "2024-02-29");
    EXPECT_EQ(DateTime(2024, 13, 1).ToShortText(), "2025-01-01");
    // Month 0 is the month before January, so the year steps back as well.
    EXPECT_EQ(DateTime(2024, 0, 1).ToShortText(), "2023-12-01");
    // Carries go from the smallest part up: 61 s leaves 1 s and 1 min, 62 min leaves 2 min and 1
    // h, and 26 h leaves 2 h and 1 day.
    EXPECT_EQ(DateTime(2024, 1, 1, 25, 61, 61).ToText(), "2024-01-02 02:02:01");
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, -1).ToText(), "2023-12-31 23:59:59");
}

TEST(DateTimeTest, ValuesStayWithinTheWritableYears) {
    DateTime last = At("9999-12-31 23:59:59");
    // Stepping past an end stays on that end instead of wrapping or becoming a value that cannot
    // be written.
    EXPECT_EQ(last.AddSeconds(1), last);
    // This many days times 86400 does not fit in 64 bits, so the limit has to take effect before
    // any such product is formed.
    EXPECT_EQ(last.AddDays(INT64_MAX), last);
    DateTime first = At("0000-01-01 00:00:00");
    EXPECT_EQ(first.AddDays(INT64_MIN), first);
    EXPECT_EQ(first.AddSeconds(INT64_MIN), first);
    // With every part at its extreme, the carries between parts must not overflow either; the
    // result is still the nearest end of the range.
    EXPECT_EQ(DateTime(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX), last);
    EXPECT_EQ(DateTime(INT_MIN, INT_MIN, INT_MIN), first);
    EXPECT_TRUE(DateTime::Parse(last.ToText()).has_value());
}

TEST(DateTimeTest, DifferencesAndComparisonsAcrossDays) {
    DateTime a = At("2024-02-28 23:00:00");
    DateTime b = At("2024-03-01 01:00:00");
    // 2024 has a February 29, so the span is 1 hour on the 28th, 24 on the 29th and 1 on March 1.
    EXPECT_EQ(DateTime::SecondsBetween(a, b), 26 * 3600);
    EXPECT_EQ(DateTime::SecondsBetween(b, a), -(26 * 3600));
    EXPECT_DOUBLE_EQ(DateTime::TotalHours(a, b), 26.0);
    // One second short of a day is not yet 24 hours.
    EXPECT_LT(DateTime::TotalHours(At("2024-01-01 00:00:00"), At("2024-01-01 23:59:59")), 24.0);

    EXPECT_LT(a, b);
    // The earlier value has the larger day and time parts, so the month has to be weighed before
    // them.
    EXPECT_LT(At("2024-01-31 23:59:59"), At("2024-02-01 00:00:00"));
    EXPECT_GT(At("2025-01-01 00:00:00"), At("2024-12-31 23:59:59"));
    EXPECT_EQ(a, At("2024-02-28 23:00:00"));
    EXPECT_NE(a, a.AddSeconds(1));

    EXPECT_TRUE(DateTime::IsSameDay(At("2024-05-05 00:00:00"), At("2024-05-05 23:59:59")));
    EXPECT_FALSE(DateTime::IsSameDay(At("2024-05-05 23:59:59"), At("2024-05-06 00:00:00")));
    // Month and day agree here, so the year must take part in the test too.
    EXPECT_FALSE(DateTime::IsSameDay(At("2024-05-05 12:00:00"), At("2025-05-05 12:00:00")));
}

TEST(DateTimeTest, NowCanBeFixedForTests) {
    DateTime fixed = At("2030-06-01 08:00:00");
    // From here Now returns this value until the override is cleared.
    DateTime::SetNowForTests(fixed);
    EXPECT_EQ(DateTime::Now(), fixed);
    // Without this, the check below and later tests in the same process would still read the year
    // 2030.
    DateTime::SetNowForTests(std::nullopt);

    // Back on the real clock: the local wall time, to within a couple of seconds.
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted to calendar numbers.
    DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec);
    // The two clock readings happen at slightly different moments, so a second may tick over
    // between them.
    EXPECT_LE(std::llabs(DateTime::SecondsBetween(expected, DateTime::Now())), 2);
}
