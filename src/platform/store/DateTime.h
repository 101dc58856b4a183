#pragma once

#include "platform/core/Result.h"

#include <compare>
#include <functional>
#include <string>
#include <string_view>

namespace hh {

// A local civil date and time to the second, with no time zone attached: what the device clock
// shows. Fields are plain numbers (month 1-12, day 1-31, hour 0-23); years 1 to 9999.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The local time of the device, or whatever the test clock says.
    static DateTime Now();
    // Replaces the clock behind Now(); pass nullptr (or call ResetClock) to go back to the device.
    static void SetClockForTests(std::function<DateTime()> clock);
    static void ResetClock();

    // The same wall-clock time `days` calendar days later (earlier when negative).
    DateTime AddDays(int days) const;
    // 1 for January 1st, up to 366 on the last day of a leap year.
    int DayOfYear() const;
    bool IsValid() const;

    // General date-time text of the en-US culture: "12/23/2026 9:15:27 AM".
    std::string ToString() const;
    // Reads exactly the text ToString writes; anything else (leading zeros where ToString writes
    // none, impossible dates, hour 13, extra spaces or trailing text) is an error.
    static Result<DateTime> Parse(std::string_view text);

    // Calendar days from the date of `a` to the date of `b` (times ignored); negative if b is
    // earlier. 12/31 23:59 to 1/1 00:01 is 1.
    static int DaysBetween(const DateTime& a, const DateTime& b);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

} // namespace hh
