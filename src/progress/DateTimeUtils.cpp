/*
 * Converts between UTC clock readings, day numbers, tick counts and fixed-format text, counting
 * 0001-01-01 as day 0. The device clock comes in as Unix milliseconds and is shifted to that
 * origin. Both text readers check the layout first, pull out the digits, then hand the fields to
 * MakeUTC, which decides whether they name a real date and time. No state is kept, so each helper
 * based on the current time reads the device anew.
 */
#include "progress/DateTimeUtils.h"

#include <chrono>
#include <cstdio>

#include "platform/device/Device.h"

namespace Pellmoor::Splashfin {

namespace {

using namespace std::chrono;

constexpr int64_t kTicksInDay = DateTimeUtils::MILLISECONDS_IN_DAY * DateTimeUtils::TICKS_IN_MILLIS;
constexpr int64_t kTicksInSecond = 1000 * DateTimeUtils::TICKS_IN_MILLIS;

// Days from 0001-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFrom0001(const year_month_day& ymd) {
    constexpr sys_days kOrigin = year{1} / January / 1;
    // 1970-01-01 gives 719162, the day count used in UNIX_EPOCH_MILLIS.
    return (sys_days(ymd) - kOrigin).count();
}

year_month_day DateOfDay(int64_t dayFrom0001) {
    constexpr sys_days kOrigin = year{1} / January / 1;
    return year_month_day(kOrigin + days(dayFrom0001));
}

// Floor division: ticks before 0001-01-01 still fall on a whole day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Writes out only on success. The callers here ask for at most 4 digits, so value cannot overflow.
bool ReadDigits(const std::string& text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

int64_t DateTimeUtils::CurrentTimeInMillisUTC() {
    return Platform::Device::UtcNowUnixMilliseconds() + UNIX_EPOCH_MILLIS;
}

int64_t DateTimeUtils::TimeTillNextDayUTC() {
    const int64_t now = CurrentTimeInMillisUTC();
    // At 23:59:59.999 the remainder is 86399999 and the result is 1. At midnight the remainder is
    // 0, so the result is a whole day and not 0.
    return MILLISECONDS_IN_DAY - (now % MILLISECONDS_IN_DAY);
}

// Tick -1 falls on day -1; plain division would give 0 and merge it with 0001-01-01.
int64_t DateTimeUtils::GetDayFrom0001YearUTC(const DateTime& date) { return FloorDiv(date.ticks, kTicksInDay); }

int64_t DateTimeUtils::GetNowDayFrom0001YearUTC() {
    return GetDayFrom0001YearUTC(FromMillis(CurrentTimeInMillisUTC()));
}

DateTimeUtils::DateTime DateTimeUtils::DayToDateUTC(int64_t dayFrom0001Year) { return {dayFrom0001Year * kTicksInDay}; }

std::optional<DateTimeUtils::DateTime> DateTimeUtils::MakeUTC(int y, int m, int d, int hours, int minutes,
                                                              int seconds) {
    // These ranges come before the casts below, because chrono's month and day hold just small
    // unsigned values and could not represent a negative or large int faithfully.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // Catches days past the end of their month, such as 29 February 2023.
    if (!ymd.ok()) return std::nullopt;
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) return std::nullopt;
    const int64_t secondsOfDay = hours * 3600LL + minutes * 60LL + seconds;
    return DateTime{DaysFrom0001(ymd) * kTicksInDay + secondsOfDay * kTicksInSecond};
}

std::string DateTimeUtils::ToYYYYMMDD(const DateTime& date) {
    const year_month_day ymd = DateOfDay(GetDayFrom0001YearUTC(date));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

std::string DateTimeUtils::ToYYYYMMDD_HHMMSS(const DateTime& date) {
    // Taking away the floored day leaves a remainder from 0 up to less than a day, even for
    // negative ticks. Parts of a second are dropped; 3723 seconds print as 01:02:03.
    const int64_t secondsOfDay = (date.ticks - GetDayFrom0001YearUTC(date) * kTicksInDay) / kTicksInSecond;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, " %02d:%02d:%02d", static_cast<int>(secondsOfDay / 3600),
                  static_cast<int>(secondsOfDay / 60 % 60), static_cast<int>(secondsOfDay % 60));
    return ToYYYYMMDD(date) + buffer;
}

std::optional<DateTimeUtils::DateTime> DateTimeUtils::FromYYYMMDD(const std::string& text) {
    int y = 0, m = 0, d = 0;
    // The length is tested first, so the separator reads stay inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, m) || !ReadDigits(text, 8, 2, d)) return std::nullopt;
    return MakeUTC(y, m, d, 0, 0, 0);
}

std::optional<DateTimeUtils::DateTime> DateTimeUtils::FromYYYMMDD_hhmmss(const std::string& text) {
    int y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, m) || !ReadDigits(text, 8, 2, d) ||
        !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s))
        return std::nullopt;
    // Hour 24 passes the digit checks and is turned down here.
    return MakeUTC(y, m, d, h, mi, s);
}

}  // namespace Pellmoor::Splashfin
