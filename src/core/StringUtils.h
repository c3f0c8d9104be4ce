#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Pellmoor::Splashfin {

// Text formats of numbers, times and id lists shared by the game (the stored
// form of id lists, the match timer, rank numerals).
class StringUtils {
public:
    StringUtils() = delete;

    // The decimal numbers joined by "_" ("3_17_4"); "" for an empty list.
    static std::string IntListToString(const std::vector<int>& list);
    // The inverse of IntListToString. Pieces that are not whole 32-bit
    // numbers are skipped (each logged), so one damaged entry does not lose
    // the whole list.
    static std::vector<int> StringToIntList(std::string_view text);
    // Whole seconds as "mm:ss" below an hour, "hh:mm:ss" from an hour on.
    // A negative time is logged and shown as 0.
    static std::string TimeToFormat(int time);
    // "0", "I" … "XX" for 0 … 20; "" for anything else (above 20 is logged).
    static std::string NumeralToRoman(int numeral);

    static constexpr int kMaxRomanNumeral = 20;
};

}  // namespace Pellmoor::Splashfin
