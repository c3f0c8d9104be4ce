/*
 * Converts numbers, lists and times to display or storage text, and reads stored lists back. The
 * functions are static and keep no state between calls. Bad input does not throw here: it is
 * skipped, replaced by 0 or turned into an empty string, mostly with a log line, and the quoting
 * helper keeps those lines short.
 */
#include "core/StringUtils.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "platform/core/Log.h"

namespace Pellmoor::Splashfin {

using Platform::Log;

namespace {
// The numeral itself is the index, so the strings must stay in order from 0. Raising
// kMaxRomanNumeral without adding strings would leave null pointers at the end, which cannot be
// turned into a std::string.
const std::array<const char*, StringUtils::kMaxRomanNumeral + 1> kRomanNumerals = {
    "0",   "I",   "II",   "III",   "IV", "V",   "VI",   "VII",   "VIII", "IX", "X",
    "XI",  "XII", "XIII", "XIV",   "XV", "XVI", "XVII", "XVIII", "XIX",  "XX"};

// Pads but does not cut: 7 gives "07" and 123 gives "123". The buffer has room for any 32-bit int
// with its sign.
std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}
}  // namespace

std::string StringUtils::IntListToString(const std::vector<int>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += '_';
        out += std::to_string(list[i]);
    }
    return out;
}

namespace {
// A short, printable quote of outside text for a log line: a stored list can
// be megabytes long and hold anything.
std::string Quote(std::string_view text, size_t limit) {
    std::string out = "'";
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        // The unsigned cast matters where char is signed: bytes from 0x80 up would otherwise be
        // negative.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c >= 0x7F) ? '?' : static_cast<char>(c);
    }
    out += "'";
    if (text.size() > limit) out += " (" + std::to_string(text.size()) + " bytes)";
    return out;
}
}  // namespace

std::vector<int> StringUtils::StringToIntList(std::string_view text) {
    std::vector<int> out;
    if (text.empty()) return out;
    size_t start = 0;
    size_t skipped = 0;
    std::string_view firstSkipped;
    while (true) {
        size_t end = text.find('_', start);
        // Neighbouring separators give an empty piece, which counts as skipped: "3__x" yields the
        // list {3} and two skipped pieces.
        std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        int value = 0;
        const char* first = piece.data();
        const char* last = piece.data() + piece.size();
        auto [ptr, ec] = std::from_chars(first, last, value);
        // from_chars stops at the first character it cannot use, so "12a" parses as 12 with ptr
        // short of last; the ptr test rejects it. Overflow shows up in ec.
        if (!piece.empty() && ec == std::errc() && ptr == last) {
            out.push_back(value);
        } else if (skipped++ == 0) {
            firstSkipped = piece;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // One line per list, however many pieces are bad.
    if (skipped > 0)
        Log::Error("StringToIntList: skipped " + std::to_string(skipped) + " piece(s) starting with " +
                   Quote(firstSkipped, 20) + " in " + Quote(text, 40) + " (not whole 32-bit numbers)");
    return out;
}

std::string StringUtils::TimeToFormat(int time) {
    if (time < 0) {
        Log::Error("TimeToFormat: negative time " + std::to_string(time) + " shown as 0");
        time = 0;
    }
    // 3599 gives "59:59" and 3600 gives "01:00:00".
    if (time < 3600) return TwoDigits(time / 60) + ":" + TwoDigits(time % 60);
    return TwoDigits(time / 3600) + ":" + TwoDigits((time % 3600) / 60) + ":" + TwoDigits(time % 60);
}

std::string StringUtils::NumeralToRoman(int numeral) {
    if (numeral < 0) return "";
    if (numeral > kMaxRomanNumeral) {
        Log::Error("NumeralToRoman: " + std::to_string(numeral) + " is above " + std::to_string(kMaxRomanNumeral));
        return "";
    }
    return kRomanNumerals[static_cast<size_t>(numeral)];
}

}  // namespace Pellmoor::Splashfin
