/*
 * Does calendar arithmetic and text conversion for local date-times, with a replaceable clock
 * behind Now. Date arithmetic goes through a day count: DaysFromCivil turns a date into one
 * number, and CivilFromDays turns a number back into a date, so month ends and leap years need no
 * special handling in AddDays, DayOfYear or DaysBetween. Those methods do not validate their
 * dates; Parse does, through IsValid, before it returns a value.
 */
#include "platform/store/DateTime.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <utility>

namespace hh {
namespace {

std::function<DateTime()>& TestClock() {
    static std::function<DateTime()> clock;
    return clock;
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Counts years from March, so January and February belong to the year before and the leap day
    // falls at the end of a year.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
    // era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day within the March-based year, from 0: March 1 gives 0 and January 1 gives 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, undoing its steps in reverse order. The year is not held to 1 to 9999.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096, this
    // is (146096 - 100 + 4 - 1) / 365 = 399, where plain division would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

// Reads an unsigned decimal number of `minDigits` to `maxDigits` digits at `pos`; a leading zero
// is allowed only when `minDigits` asks for a fixed width (so "09" for minutes, never for months).
bool ReadNumber(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits, int& out) {
    size_t end = pos;
    // Looks one digit beyond the maximum so that an overlong run is rejected instead of being
    // split: "123" as a month counts three digits and fails. On failure `pos` stays at the start
    // of the number, which is the position Parse reports.
    while (end < text.size() && end - pos < maxDigits + 1 && text[end] >= '0' && text[end] <= '9')
        ++end;
    const size_t count = end - pos;
    if (count < minDigits || count > maxDigits)
        return false;
    if (minDigits == 1 && count > 1 && text[pos] == '0')
        return false;
    int value = 0;
    for (size_t i = pos; i < end; ++i)
        value = value * 10 + (text[i] - '0');
    out = value;
    pos = end;
    return true;
}

bool Expect(std::string_view text, size_t& pos, std::string_view what) {
    // substr throws when `pos` is past the end, but `pos` only moves over matched text, so at
    // worst it equals the size and the comparison fails.
    if (text.substr(pos, what.size()) != what)
        return false;
    pos += what.size();
    return true;
}

} // namespace

DateTime DateTime::Now() {
    if (TestClock())
        return TestClock()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second shows as :60; the text form has no room for it.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

void DateTime::SetClockForTests(std::function<DateTime()> clock) {
    TestClock() = std::move(clock);
}

void DateTime::ResetClock() {
    TestClock() = nullptr;
}

DateTime DateTime::AddDays(int days) const {
    DateTime result = *this;
    // Only the date fields are replaced; 12/31/2026 plus 1 day gives 1/1/2027 at the same time of
    // day.
    CivilFromDays(DaysFromCivil(year, month, day) + days, result.year, result.month, result.day);
    return result;
}

int DateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

bool DateTime::IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

std::string DateTime::ToString() const {
    // Hours 0 and 12 both show as 12, and 13 shows as 1; AM or PM tells them apart.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", month, day, year, hour12, minute,
                  second, hour < 12 ? "AM" : "PM");
    return buffer;
}

Result<DateTime> DateTime::Parse(std::string_view text) {
    const auto fail = [&](size_t at) {
        return Error{"cannot read date-time \"" + std::string(text) + "\" at character " +
                     std::to_string(at) + ": expected the form M/D/YYYY h:mm:ss AM"};
    };
    DateTime t;
    size_t pos = 0;
    int hour12 = 0;
    if (!ReadNumber(text, pos, 1, 2, t.month) || !Expect(text, pos, "/"))
        return fail(pos);
    if (!ReadNumber(text, pos, 1, 2, t.day) || !Expect(text, pos, "/"))
        return fail(pos);
    if (!ReadNumber(text, pos, 4, 4, t.year) || !Expect(text, pos, " "))
        return fail(pos);
    if (!ReadNumber(text, pos, 1, 2, hour12) || !Expect(text, pos, ":"))
        return fail(pos);
    if (!ReadNumber(text, pos, 2, 2, t.minute) || !Expect(text, pos, ":"))
        return fail(pos);
    if (!ReadNumber(text, pos, 2, 2, t.second) || !Expect(text, pos, " "))
        return fail(pos);
    bool pm = false;
    // A failed Expect leaves `pos` alone, so the AM test starts at the same character.
    if (Expect(text, pos, "PM"))
        pm = true;
    else if (!Expect(text, pos, "AM"))
        return fail(pos);
    if (pos != text.size())
        return fail(pos);
    // Must come before the conversion below, where 13 % 12 would quietly turn hour 13 into 1.
    if (hour12 < 1 || hour12 > 12)
        return Error{"cannot read date-time \"" + std::string(text) + "\": hour " + std::to_string(hour12) +
                     " is not on a 12-hour clock"};
    // 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes 13.
    t.hour = hour12 % 12 + (pm ? 12 : 0);
    // Month, day, minute and second have only had their digits counted so far; this turns down
    // 2/30 or minute 75.
    if (!t.IsValid())
        return Error{"cannot read date-time \"" + std::string(text) + "\": no such date or time"};
    return t;
}

int DateTime::DaysBetween(const DateTime& a, const DateTime& b) {
    return static_cast<int>(DaysFromCivil(b.year, b.month, b.day) - DaysFromCivil(a.year, a.month, a.day));
}

} // namespace hh
