/*
 * Pins down the text form of DateTime, its calendar arithmetic and its replaceable clock. ToString
 * and Parse are both compared with the same literal text, so a mistake shared by the two can't
 * cancel out, and a second table lists texts that Parse must refuse. Day arithmetic is tried at
 * month ends, year ends and leap days. The clock is global: a test that replaces it has to reset
 * it, or later calls of Now get the fixed time.
 */
#include "platform/store/DateTime.h"

#include <gtest/gtest.h>
#include <ostream>

namespace hh {

// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of
// DateTime and not in the unnamed one below. Failed comparisons then print a readable time instead
// of raw bytes.
void PrintTo(const DateTime& t, std::ostream* out) {
    *out << t.ToString();
}

namespace {

struct TextCase {
    DateTime time;
    const char* text;
};

TEST(DateTime, ToStringAndParse_RoundTrip) {
    // Hours map to a 12-hour clock: 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM. Month,
    // day and hour are written without padding, minutes and seconds with two digits, the year with
    // four.
    const TextCase cases[] = {
        {{2026, 12, 23, 9, 15, 27}, "12/23/2026 9:15:27 AM"},
        {{2025, 1, 1, 0, 0, 0}, "1/1/2025 12:00:00 AM"},    // midnight
        {{2025, 6, 7, 12, 0, 0}, "6/7/2025 12:00:00 PM"},   // noon
        {{2025, 6, 7, 12, 59, 59}, "6/7/2025 12:59:59 PM"}, // still the noon hour
        {{2025, 6, 7, 13, 5, 9}, "6/7/2025 1:05:09 PM"},
        {{2025, 12, 31, 23, 59, 59}, "12/31/2025 11:59:59 PM"},
        {{2024, 2, 29, 8, 0, 1}, "2/29/2024 8:00:01 AM"},   // leap day
        {{2000, 2, 29, 0, 30, 0}, "2/29/2000 12:30:00 AM"}, // century leap year
        {{999, 3, 4, 5, 6, 7}, "3/4/0999 5:06:07 AM"},      // years keep four digits
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.time.ToString(), c.text);
        const Result<DateTime> parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        EXPECT_EQ(*parsed, c.time);
    }
}

TEST(DateTime, Parse_RejectsOtherForms) {
    // Parse accepts exactly the form that ToString writes. Near misses such as an added zero, a
    // lower-case "am" or a space at either end are errors, not variants to be tolerated.
    const char* rejected[] = {
        "",
        "2/30/2025 1:00:00 AM", // no such day
        "2/29/2025 1:00:00 AM", // not a leap year
        "2/29/1900 1:00:00 AM", // century, not a leap year
        "4/31/2025 1:00:00 AM",
        "13/1/2025 1:00:00 AM",
        "0/1/2025 1:00:00 AM",
        "1/0/2025 1:00:00 AM",
        "1/1/0000 1:00:00 AM",
        "1/1/2025 13:00:00 PM", // 12-hour clock only
        "1/1/2025 0:00:00 AM",
        "1/1/2025 1:60:00 AM",
        "1/1/2025 1:00:60 AM",
        "01/1/2025 1:00:00 AM", // the form has no leading zeros here
        "1/01/2025 1:00:00 AM",
        "1/1/2025 01:00:00 AM",
        "1/1/25 1:00:00 AM",  // two-digit year
        "1/1/2025 1:0:00 AM", // minutes are two digits
        "1/1/2025 1:00 AM",
        "1/1/2025 1:00:00",
        "1/1/2025 1:00:00 am",
        "1/1/2025 1:00:00 AM ",
        "1/1/2025 1:00:00 AMX",
        "1/1/2025  1:00:00 AM",
        " 1/1/2025 1:00:00 AM",
        "-1/1/2025 1:00:00 AM",
        "2025-01-01T01:00:00",
    };
    for (const char* text : rejected) {
        const Result<DateTime> parsed = DateTime::Parse(text);
        ASSERT_FALSE(parsed.ok()) << "accepted \"" << text << "\"";
        // The message quotes the refused text, so a bad stored date can be found from the log
        // line.
        EXPECT_NE(parsed.error().find(text), std::string::npos) << parsed.error();
    }
}

TEST(DateTime, AddDays_CrossesMonthYearAndLeapDay) {
    struct Case {
        DateTime from;
        int days;
        DateTime to;
    };
    // The time of day is carried over unchanged; only the date moves. From 2024-01-01 it takes 366
    // days to reach 2025-01-01, because 2024 has a February 29.
    const Case cases[] = {
        {{2025, 12, 31, 23, 59, 0}, 1, {2026, 1, 1, 23, 59, 0}},
        {{2024, 2, 28, 10, 0, 0}, 1, {2024, 2, 29, 10, 0, 0}},
        {{2025, 2, 28, 10, 0, 0}, 1, {2025, 3, 1, 10, 0, 0}},
        {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 0, 0, 0}},
        {{2026, 1, 1, 0, 0, 0}, -1, {2025, 12, 31, 0, 0, 0}},
        {{2024, 1, 1, 0, 0, 0}, 366, {2025, 1, 1, 0, 0, 0}},
        {{2025, 5, 5, 5, 5, 5}, 0, {2025, 5, 5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " + " + std::to_string(c.days));
        EXPECT_EQ(c.from.AddDays(c.days), c.to);
    }
}

TEST(DateTime, DaysBetweenAndDayOfYear_CountCalendarDays) {
    // Dates are compared, not elapsed time: two minutes across midnight count as 1, almost 24
    // hours within one date count as 0, and an earlier second date gives a negative result.
    EXPECT_EQ(DateTime::DaysBetween({2025, 12, 31, 23, 59, 0}, {2026, 1, 1, 0, 1, 0}), 1);
    EXPECT_EQ(DateTime::DaysBetween({2025, 6, 1, 0, 0, 0}, {2025, 6, 1, 23, 59, 59}), 0);
    EXPECT_EQ(DateTime::DaysBetween({2025, 6, 2, 0, 0, 0}, {2025, 6, 1, 23, 0, 0}), -1);
    EXPECT_EQ(DateTime::DaysBetween({2024, 1, 1, 0, 0, 0}, {2025, 1, 1, 0, 0, 0}), 366);

    EXPECT_EQ((DateTime{2025, 1, 1, 0, 0, 0}).DayOfYear(), 1);
    // March 1 is day 31 + 29 + 1 = 61 in a leap year and day 60 in other years.
    EXPECT_EQ((DateTime{2024, 3, 1, 0, 0, 0}).DayOfYear(), 61);
    EXPECT_EQ((DateTime{2025, 3, 1, 0, 0, 0}).DayOfYear(), 60);
    EXPECT_EQ((DateTime{2024, 12, 31, 0, 0, 0}).DayOfYear(), 366);
}

TEST(DateTime, Now_UsesTestClockUntilReset) {
    const DateTime fixed{2026, 12, 23, 9, 15, 27};
    // The clock function refers to the local `fixed`, so it must be reset before the test ends.
    DateTime::SetClockForTests([&] { return fixed; });
    EXPECT_EQ(DateTime::Now(), fixed);
    DateTime::ResetClock();
    // The device's time can't be predicted, so only its validity and a plausible year are checked.
    // A machine whose clock is set before 2024 fails here.
    const DateTime now = DateTime::Now();
    EXPECT_TRUE(now.IsValid());
    EXPECT_GE(now.year, 2024);
    // What the device clock gives must survive its own text form.
    const Result<DateTime> back = DateTime::Parse(now.ToString());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, now);
}

} // namespace
} // namespace hh
