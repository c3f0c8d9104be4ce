#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Pellmoor::Splashfin {

// The game clock and its calendar helpers. The clock reads the device's UTC
// clock (Platform::Device, replaceable in tests) as milliseconds since
// 0001-01-01 00:00 UTC; stored times are whole seconds on the same origin.
//
// Every date-time here is UTC: the game never shows or stores local time, so
// a date-time is just a tick count (100 ns since 0001-01-01 00:00 UTC) and
// "marked as UTC" is what every value already is. Text is always written and
// read in the invariant form (ASCII digits, no locale), whatever the
// player's language.
class DateTimeUtils {
public:
    DateTimeUtils() = delete;

    struct DateTime {
        int64_t ticks = 0;  // 100-nanosecond ticks since 0001-01-01 00:00 UTC
        bool operator==(const DateTime&) const = default;
    };

    static constexpr int64_t TICKS_IN_MILLIS = 10000;
    static constexpr int64_t MILLISECONDS_IN_DAY = 86400000;
    static constexpr const char* FORMAT_YYYY_MM_DD = "yyyy-MM-dd";
    static constexpr const char* FORMAT_YYYY_MM_DD_HH_MM_SS = "yyyy-MM-dd HH:mm:ss";
    // Milliseconds from 0001-01-01 to the Unix epoch 1970-01-01 (719162 days).
    static constexpr int64_t UNIX_EPOCH_MILLIS = 719162LL * MILLISECONDS_IN_DAY;

    static int64_t CurrentTimeInMillisUTC();
    // Milliseconds until the next UTC midnight (a full day at midnight itself).
    static int64_t TimeTillNextDayUTC();
    static int64_t GetDayFrom0001YearUTC(const DateTime& date);
    static int64_t GetNowDayFrom0001YearUTC();
    static DateTime DayToDateUTC(int64_t dayFrom0001Year);
    // Fields out of their calendar range (month 13, 30 February, hour 24) are
    // not a date: the result is empty.
    static std::optional<DateTime> MakeUTC(int year, int month, int day, int hours, int minutes, int seconds);
    static DateTime FromMillis(int64_t millisFrom0001Year) { return {millisFrom0001Year * TICKS_IN_MILLIS}; }

    static std::string ToYYYYMMDD(const DateTime& date);
    static std::string ToYYYYMMDD_HHMMSS(const DateTime& date);
    // Exactly "yyyy-MM-dd" / "yyyy-MM-dd HH:mm:ss" with a real calendar date;
    // anything else (other separators, spaces, signs, extra text) is empty.
    static std::optional<DateTime> FromYYYMMDD(const std::string& text);
    static std::optional<DateTime> FromYYYMMDD_hhmmss(const std::string& text);
    static std::optional<DateTime> FromYYYYMMDD_UTC(const std::string& text) { return FromYYYMMDD(text); }
};

}  // namespace Pellmoor::Splashfin
