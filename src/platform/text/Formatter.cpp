/*
 * Turns a format string with numbered placeholders and a list of typed arguments into text. The
 * outer scan cuts out one placeholder at a time, parses its index, width and spec, and formats the
 * chosen argument by its kind. Apart from a few direct integer paths, numbers are first turned
 * into decimal digits plus a scale, and rounding and layout then work on those digits, so
 * floating-point arithmetic adds no error after the conversion. A spec that cannot be applied
 * comes back as an empty optional, which makes the scan copy the placeholder unchanged and log it.
 * The log's record of reported strings is the one piece of shared mutable state and has its own
 * mutex.
 */
#include "platform/text/Formatter.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace Pellmoor::Platform {

namespace {

// A decimal number: 0.d1 d2 d3 ... x 10^scale. `digits` has no leading or
// trailing zeros and is empty for zero; scale is then 0.
struct Decimal {
    std::string digits;
    // Position of the decimal point counted from the first digit: 12.5 is "125" with scale 2, and
    // 0.0025 is "25" with scale -2.
    int scale = 0;
    // Can stay true when rounding has removed all digits, so the layout code has to check digits
    // as well before it writes a minus sign.
    bool negative = false;
};

// Restores the Decimal invariant after digits were set or cut. The scale counts from the front, so
// dropping zeros at the back leaves it alone: "1200" with scale 4 becomes "12" with scale 4, still
// 1200.
void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

Decimal FromInteger(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic gives the right magnitude even for the smallest int64, whose
    // positive counterpart does not fit in a signed 64-bit value.
    std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0) {
        d.negative = false;
        return d;
    }
    d.digits = std::to_string(magnitude);
    d.scale = static_cast<int>(d.digits.size());
    StripTrailingZeros(d);
    return d;
}

// Digits of a finite value: the shortest round-trip ones when significant < 0,
// else that many significant digits (correctly rounded from the binary value).
Decimal FromReal(double value, bool isFloat, int significant) {
    // Scientific output yields the digits and the exponent in one pass. 1234.5 prints as
    // "1.2345e+03", which becomes digits "12345" and scale 3 + 1 = 4.
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0.0) return d;

    char buffer[64];
    std::to_chars_result r;
    if (isFloat) {
        // Narrowing back to float matters for the shortest form: 0.1f gives the single digit 1,
        // while its value as a double would give a long tail of digits.
        const float f = static_cast<float>(value);
        r = significant < 0 ? std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::scientific)
                            : std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::scientific,
                                            significant - 1);
    } else {
        r = significant < 0 ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
                            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                            significant - 1);
    }
    const char* p = buffer;
    const char* end = r.ptr;
    if (p < end && *p == '-') ++p;
    for (; p < end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    int exponent = 0;
    if (p < end && *p == 'e') {
        ++p;
        // std::from_chars accepts a minus sign but not a plus sign, so the plus has to be skipped
        // first.
        if (p < end && *p == '+') ++p;
        std::from_chars(p, end, exponent);
    }
    // Leading zeros cannot occur for a non-zero value, but keep the invariant.
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) return Decimal{{}, 0, d.negative};
    d.digits.erase(0, lead);
    d.scale = exponent + 1;
    StripTrailingZeros(d);
    return d;
}

// Keeps `count` significant digits, rounding half away from zero.
void RoundDigits(Decimal& d, int count) {
    // A negative count means the value lies wholly below a tenth of the last kept place, so it
    // becomes zero. For 0.05 at 0 decimals the scale is -1 and so is the count. A count of 0 is
    // different: it can still round up, as 0.5 does to 1.
    if (count < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    if (static_cast<size_t>(count) >= d.digits.size()) return;
    const bool up = d.digits[static_cast<size_t>(count)] >= '5';
    d.digits.resize(static_cast<size_t>(count));
    if (up) {
        // Carries through trailing nines, which become zeros and are simply dropped. If all kept
        // digits are nines, the number grows by one place: 9.96 at one decimal is "996" with count
        // 2, becomes "1", and the scale goes from 1 to 2, giving 10.0.
        size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') --i;
        if (i == 0) {
            d.digits.assign(1, '1');
            d.scale += 1;
        } else {
            d.digits.resize(i);
            ++d.digits[i - 1];
        }
    }
    StripTrailingZeros(d);
}

// Writes the letter, an explicit sign and at least minDigits digits, so exponent 5 with three
// digits gives "E+005". Widening to long long before negating keeps the smallest int from
// overflowing.
void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(exponent < 0 ? -static_cast<long long>(exponent) : exponent);
    if (digits.size() < static_cast<size_t>(minDigits)) out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// The general form: fixed unless the number has more than maxDigits integer
// digits or is below 0.0001.
std::string GeneralText(const Decimal& d, int maxDigits, char expLetter) {
    // Negative zero keeps its sign in this form, whereas FixedText and ScientificText drop the
    // sign of a zero.
    if (d.digits.empty()) return d.negative ? "-0" : "0";
    std::string out = d.negative ? "-" : "";
    int digPos = d.scale;
    bool scientific = false;
    // The scale of 0.0001 is -3, which still prints as fixed text. 0.00001 has scale -4 and
    // becomes "1E-05": one digit goes before the point and the exponent is scale - 1.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    size_t i = 0;
    if (digPos > 0) {
        // Pads with zeros when the number has more integer places than stored digits, since
        // trailing zeros were stripped.
        for (; digPos > 0; --digPos) out += i < d.digits.size() ? d.digits[i++] : '0';
    } else {
        out += '0';
    }
    if (i < d.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        out.append(d.digits, i, std::string::npos);
    }
    if (scientific) AppendExponent(out, d.scale - 1, expLetter, 2);
    return out;
}

void GroupThousands(std::string& integerPart) {
    // Works from right to left, so an insertion never shifts the positions still to come:
    // "1234567" gets a comma at 4, then at 1, giving "1,234,567".
    for (int pos = static_cast<int>(integerPart.size()) - 3; pos > 0; pos -= 3)
        integerPart.insert(static_cast<size_t>(pos), 1, ',');
}

// Fixed-point text of a number already rounded to `decimals` decimals.
std::string FixedText(const Decimal& d, int decimals, bool grouping) {
    std::string integerPart;
    if (d.scale > 0) {
        for (int i = 0; i < d.scale; ++i)
            integerPart += static_cast<size_t>(i) < d.digits.size() ? d.digits[static_cast<size_t>(i)] : '0';
    } else {
        integerPart = "0";
    }
    if (grouping) GroupThousands(integerPart);
    std::string out = (d.negative && !d.digits.empty()) ? "-" : "";
    out += integerPart;
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) {
            // Index into the digits of decimal place k. It is negative for the zeros right after
            // the point: 0.05 is "5" with scale -1, so k = 0 gives index -1 and prints '0', and k
            // = 1 gives index 0 and prints '5'.
            const int index = d.scale + k;
            out += (index >= 0 && static_cast<size_t>(index) < d.digits.size()) ? d.digits[static_cast<size_t>(index)]
                                                                                 : '0';
        }
    }
    return out;
}

std::string ScientificText(Decimal d, int decimals, char letter) {
    // One digit stands before the point, hence decimals + 1 significant digits. The rounding comes
    // before the exponent is written because a carry can raise the scale: 9.99 with one decimal
    // becomes 1.0E+001.
    RoundDigits(d, decimals + 1);
    std::string out = (d.negative && !d.digits.empty()) ? "-" : "";
    out += d.digits.empty() ? '0' : d.digits[0];
    if (decimals > 0) {
        out += '.';
        for (int k = 1; k <= decimals; ++k)
            out += static_cast<size_t>(k) < d.digits.size() ? d.digits[static_cast<size_t>(k)] : '0';
    }
    AppendExponent(out, d.digits.empty() ? 0 : d.scale - 1, letter, 3);
    return out;
}

// minDigits counts digits without the sign, so -5 with three digits is "-005".
std::string DecimalText(std::int64_t value, int minDigits) {
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < static_cast<size_t>(minDigits)) digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string HexText(std::int64_t value, int minDigits, bool upper) {
    std::uint64_t bits = static_cast<std::uint64_t>(value);
    // Values in the int32 range are shown in 32 bits, so -1 gives eight f digits and not sixteen.
    // Negative values below that range use the full 64 bits.
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
        bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
    std::string digits(buffer, r.ptr);
    if (upper) std::transform(digits.begin(), digits.end(), digits.begin(), [](char c) {
            return (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
        });
    if (digits.size() < static_cast<size_t>(minDigits)) digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    return digits;
}

// ---- custom numeric patterns ------------------------------------------------

// Start of section `section` (0 positive, 1 negative, 2 zero) of a pattern;
// 0 (the first section) when that section is absent or empty.
size_t FindSection(std::string_view format, int section) {
    // Quoted text and escaped characters are stepped over, so a semicolon inside them does not end
    // a section. In "0;(0);-" section 1 starts at offset 2 and section 2 at offset 6.
    if (section == 0) return 0;
    size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        if (ch == '\'' || ch == '"') {
            while (src < format.size() && format[src] != ch) ++src;
            if (src < format.size()) ++src;
        } else if (ch == '\\') {
            if (src < format.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            if (src < format.size() && format[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

// Works in two passes over the chosen section. The first counts placeholders, finds the decimal
// point and the meaning of the commas, and rounds the number to fit; the second writes literals
// and digits. The number is taken by value because scaling and rounding change it.
std::string CustomText(Decimal number, std::string_view format) {
    constexpr int kNone = std::numeric_limits<int>::max();
    size_t section = FindSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);

    int digitCount, decimalPos, firstDigit, lastDigit;
    bool thousandSeps;
    // Runs at most twice. The repeat happens only when rounding leaves zero and a separate zero
    // section exists; with no digits left, the second round cannot ask for another.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = kNone;
        lastDigit = 0;
        thousandSeps = false;
        int thousandPos = -1;
        int thousandCount = 0;
        int scaleAdjust = 0;
        for (size_t src = section; src < format.size();) {
            const char ch = format[src++];
            if (ch == ';') break;
            switch (ch) {
            case '#':
                ++digitCount;
                break;
            case '0':
                // Holds the placeholder index of the first '0' here, while lastDigit holds the
                // index just past the last '0'. Both are turned into distances from the decimal
                // point after the loop.
                if (firstDigit == kNone) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma counts only after a digit placeholder and before the point. Commas in a
                // row at one position are counted together, since directly before the point they
                // scale the number; a comma followed by further integer placeholders means
                // grouping.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) ++src;
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            default:
                break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;  // "0,," divides by a million
            else
                thousandSeps = true;
        }

        if (!number.digits.empty()) {
            number.scale += scaleAdjust;
            // Keeps the integer digits plus one digit for each placeholder after the point. With
            // "0.0", 2.36 has scale 1, digitCount 2 and decimalPos 1, so two digits stay: 2.4.
            // Scaling has to come first, so that "0%" turns 0.256 into 26% and not 0%.
            RoundDigits(number, number.scale + digitCount - decimalPos);
            if (number.digits.empty()) {
                // Rounded away to zero: the zero section applies, if there is one.
                const size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.scale = 0;
        }
        break;
    }

    // From here on, positions count down to the point: digPos is 1 for the units place and 0 for
    // the first decimal. Zeros are forced at integer positions up to firstDigit and at decimal
    // positions above lastDigit, which is zero or negative.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = std::max(number.scale, decimalPos);
    // Positive when the number has more integer digits than the pattern has integer placeholders,
    // negative when it has fewer.
    int adjust = number.scale - decimalPos;

    // Integer-digit counts after which a group separator follows.
    std::vector<int> separators;
    if (thousandSeps) {
        // With a negative adjust this comes down to number.scale, the integer digits really
        // present. Taking the larger of it and firstDigit prevents commas among '#' places that
        // print nothing.
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        for (int g = 3; numDigits > g; g += 3) separators.push_back(g);
    }
    int separatorIndex = static_cast<int>(separators.size()) - 1;

    const std::string& digits = number.digits;
    size_t cur = 0;
    std::string out;
    // Called after a digit is written but before digPos is lowered. For 1234567 the separators are
    // 3 and 6, so commas follow the digits at positions 7 and 4.
    auto separate = [&]() {
        if (thousandSeps && digPos > 1 && separatorIndex >= 0 && digPos == separators[static_cast<size_t>(separatorIndex)] + 1) {
            out += ',';
            --separatorIndex;
        }
    };
    bool decimalWritten = false;
    for (size_t src = section; src < format.size();) {
        const char ch = format[src++];
        if (ch == ';') break;
        // The point is included so that a pattern with no integer placeholder, such as ".00",
        // still prints the integer digits of 12.5 before it.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: they all go here.
            while (adjust > 0) {
                out += cur < digits.size() ? digits[cur++] : '0';
                separate();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char c = 0;
            // The number does not reach this place. A forced place prints '0' and an optional one
            // prints nothing: 5 gives "005" with "000" but "05" with "#00".
            if (adjust < 0) {
                ++adjust;
                c = digPos <= firstDigit ? '0' : 0;
            } else {
                // Once the digits run out, zeros continue only as far as the last '0' of the
                // pattern, so 1234.5 with "#,##0.00" ends in ".50" while optional places stay
                // blank.
                c = cur < digits.size() ? digits[cur++] : (digPos > lastDigit ? '0' : 0);
            }
            if (c) {
                out += c;
                separate();
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) break;
            // The point is written only if a decimal follows it, either forced or still left in
            // the digits: "0.##" shows 3 as "3" and 3.5 as "3.5".
            if (lastDigit < 0 || (decimalPos < digitCount && cur < digits.size())) {
                out += '.';
                decimalWritten = true;
            }
            break;
        case '%':
            out += '%';
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (src < format.size() && format[src] != ch) out += format[src++];
            if (src < format.size()) ++src;
            break;
        case '\\':
            if (src < format.size()) out += format[src++];
            break;
        default:
            out += ch;
            break;
        }
    }
    // Only the first section shows a sign; a value rounded to zero shows none.
    if (number.negative && section == 0 && !digits.empty() && !out.empty()) out.insert(0, 1, '-');
    return out;
}

// ---- specs -------------------------------------------------------------------

constexpr int kMaxPrecision = 100;

// An invalid spec makes formatting fail, which differs from letter 0, where the whole spec text is
// used as a pattern.
struct Spec {
    bool valid = true;
    char letter = 0;     // 0: custom pattern
    int precision = -1;  // -1: none given
};

// A letter followed only by digits is a standard spec; anything else is a
// custom pattern.
Spec ParseSpec(std::string_view spec) {
    Spec s;
    if (spec.empty()) {
        s.letter = 'G';
        return s;
    }
    const char c = spec[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return s;
    int precision = 0;
    for (size_t i = 1; i < spec.size(); ++i) {
        if (spec[i] < '0' || spec[i] > '9') return s;  // custom
        precision = precision * 10 + (spec[i] - '0');
        // Checked after each digit, so a long run of digits is refused before it can overflow the
        // int. "F100" is accepted and "F101" is not.
        if (precision > kMaxPrecision) {
            s.valid = false;
            return s;
        }
    }
    s.letter = c;
    s.precision = spec.size() > 1 ? precision : -1;
    return s;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// F, N, P, E and G on a decimal number; nullopt for any other letter.
std::optional<std::string> StandardText(Decimal d, char letter, int precision, int shortestMaxDigits) {
    switch (Upper(letter)) {
    case 'F':
    case 'N': {
        const int decimals = precision < 0 ? 2 : precision;
        RoundDigits(d, d.scale + decimals);
        return FixedText(d, decimals, Upper(letter) == 'N');
    }
    case 'P': {
        const int decimals = precision < 0 ? 2 : precision;
        // Moving the scale by two multiplies by 100 without arithmetic on the value. Zero is left
        // alone because its scale has to stay 0.
        if (!d.digits.empty()) d.scale += 2;
        RoundDigits(d, d.scale + decimals);
        return FixedText(d, decimals, true) + " %";
    }
    case 'E':
        return ScientificText(std::move(d), precision < 0 ? 6 : precision, letter == 'E' ? 'E' : 'e');
    case 'G':
    case 'R': {
        const char expLetter = letter == 'g' ? 'e' : 'E';
        // Without a usable precision the digits are not rounded, and shortestMaxDigits sets where
        // the exponent begins. For a double it is 17, so 1e16 (scale 17) prints in full and 1e17
        // becomes "1E+17".
        if (Upper(letter) == 'R' || precision <= 0)
            return GeneralText(d, std::max(static_cast<int>(d.digits.size()), shortestMaxDigits), expLetter);
        RoundDigits(d, precision);
        return GeneralText(d, precision, expLetter);
    }
    default:
        return std::nullopt;
    }
}

std::optional<std::string> FormatInteger(std::int64_t value, std::string_view specText) {
    if (specText.empty()) return std::to_string(value);
    const Spec spec = ParseSpec(specText);
    if (!spec.valid) return std::nullopt;
    if (spec.letter == 0) return CustomText(FromInteger(value), specText);
    switch (Upper(spec.letter)) {
    case 'D':
        return DecimalText(value, std::max(spec.precision, 0));
    case 'X':
        return HexText(value, std::max(spec.precision, 0), spec.letter == 'X');
    case 'G':
        // Plain G on an integer skips the decimal route and so never shows an exponent. G3 does
        // round: 12345 becomes "1.23E+04". Only a positive precision goes on to StandardText,
        // which is why the 0 passed for shortestMaxDigits is not used for G.
        if (spec.precision <= 0) return std::to_string(value);
        return StandardText(FromInteger(value), spec.letter, spec.precision, 0);
    case 'R':
        return std::nullopt;
    default:
        return StandardText(FromInteger(value), spec.letter, spec.precision, 0);
    }
}

std::optional<std::string> FormatReal(double value, bool isFloat, std::string_view specText) {
    // Must come before the conversion to digits, which handles finite values only. The spec is not
    // looked at here, so these two texts appear even with an invalid one.
    if (std::isnan(value)) return std::string("NaN");
    if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
    // The largest number of significant digits the shortest round-trip form can need for each
    // type.
    const int shortestMaxDigits = isFloat ? 9 : 17;
    const Spec spec = ParseSpec(specText);
    if (!spec.valid) return std::nullopt;
    // Patterns work on 7 or 15 significant digits, not the round-trip ones, which hides binary
    // noise: 0.1 + 0.2 is treated as 0.3.
    if (spec.letter == 0) return CustomText(FromReal(value, isFloat, isFloat ? 7 : 15), specText);
    const char upper = Upper(spec.letter);
    if (upper == 'D' || upper == 'X') {
        // Integer-only formats accept a floating value holding a whole number.
        if (std::trunc(value) != value || std::fabs(value) >= 9.2e18) return std::nullopt;
        return FormatInteger(static_cast<std::int64_t>(value), specText);
    }
    return StandardText(FromReal(value, isFloat, -1), spec.letter, spec.precision, shortestMaxDigits);
}

// Booleans and strings ignore the spec, so even a malformed one does not make them fail.
std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view spec) {
    switch (arg.kind) {
    case FormatArg::Kind::Int:
        return FormatInteger(arg.integer, spec);
    case FormatArg::Kind::Double:
        return FormatReal(arg.real, false, spec);
    case FormatArg::Kind::Float:
        return FormatReal(arg.real, true, spec);
    case FormatArg::Kind::Bool:
        return std::string(arg.boolean ? "True" : "False");
    case FormatArg::Kind::String:
        return arg.text;
    }
    return std::nullopt;
}

// ---- placeholders ------------------------------------------------------------

constexpr std::uint64_t kMaxIndex = 1000000;
// Caps the padding a single placeholder can add; a larger width makes the placeholder malformed.
constexpr std::uint64_t kMaxWidth = 100000;

// Counts UTF-8 characters by leaving out continuation bytes (binary 10xxxxxx), so a two-byte
// letter takes one column when Placeholder pads to a width.
size_t CodePoints(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Needs at least one digit and moves p past the number. The limit is tested after each digit,
// which also keeps value from overflowing. On failure p may have moved, so the caller has to give
// up on the placeholder.
bool ParseNumber(std::string_view text, size_t& p, std::uint64_t limit, std::uint64_t& value) {
    if (p >= text.size() || !IsDigit(text[p])) return false;
    value = 0;
    while (p < text.size() && IsDigit(text[p])) {
        value = value * 10 + static_cast<std::uint64_t>(text[p] - '0');
        if (value > limit) return false;
        ++p;
    }
    return true;
}

void SkipSpaces(std::string_view text, size_t& p) {
    while (p < text.size() && text[p] == ' ') ++p;
}

// The text between "{" and "}"; nullopt when it is not a valid placeholder.
std::optional<std::string> Placeholder(std::string_view inner, std::span<const FormatArg> args) {
    size_t p = 0;
    std::uint64_t index = 0;
    // The index must come first, with no space before it: "0 , -8 :F2" parses, " 0" does not.
    if (!ParseNumber(inner, p, kMaxIndex, index)) return std::nullopt;
    SkipSpaces(inner, p);
    bool leftAlign = false;
    std::uint64_t width = 0;
    if (p < inner.size() && inner[p] == ',') {
        ++p;
        SkipSpaces(inner, p);
        if (p < inner.size() && inner[p] == '-') {
            leftAlign = true;
            ++p;
        }
        if (!ParseNumber(inner, p, kMaxWidth, width)) return std::nullopt;
        SkipSpaces(inner, p);
    }
    std::string_view spec;
    if (p < inner.size() && inner[p] == ':') {
        // Everything after the first colon belongs to the spec, including spaces, commas and
        // further colons.
        spec = inner.substr(p + 1);
        p = inner.size();
    }
    // Refuses leftover characters as well as an index without an argument, so args is only read
    // within its bounds.
    if (p != inner.size() || index >= args.size()) return std::nullopt;

    std::optional<std::string> text = FormatValue(args[index], spec);
    if (!text) return std::nullopt;
    const size_t length = CodePoints(*text);
    if (length < width) {
        if (leftAlign)
            text->append(width - length, ' ');
        else
            text->insert(0, width - length, ' ');
    }
    return text;
}

// Logs a faulty format string once per distinct string (a label refreshed
// every frame must not flood the log).
void ReportMalformed(std::string_view format, std::string_view piece) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    constexpr size_t kMaxReported = 256;
    {
        // The lock covers just the lookup and the insertion and is released before logging. Once
        // 256 strings are recorded, new faulty ones go unlogged, which bounds the memory held.
        std::lock_guard<std::mutex> lock(mutex);
        if (reported.size() >= kMaxReported || reported.count(format)) return;
        reported.emplace(format);
    }
    Log::Error("Format: malformed placeholder \"" + std::string(piece) + "\" in \"" + std::string(format) +
               "\"; copied as it stands");
}

} // namespace

std::string Formatter::FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    // Views into format, so no copy is made. Only the first fault of a string is kept for the log;
    // the later ones are still copied to the output.
    std::string_view firstBad;
    const size_t n = format.size();
    size_t i = 0;
    while (i < n) {
        const char c = format[i];
        if (c == '{') {
            if (i + 1 < n && format[i + 1] == '{') {
                out += '{';
                i += 2;
                continue;
            }
            size_t j = i + 1;
            while (j < n && format[j] != '}' && format[j] != '{') ++j;
            // The scan stopped at the next brace of either kind. An opening one means this
            // placeholder was never closed: in "{0{1}" the text "{0" is copied and "{1}" is then
            // formatted normally.
            if (j < n && format[j] == '}') {
                if (auto text = Placeholder(format.substr(i + 1, j - i - 1), args)) {
                    out += *text;
                } else {
                    out.append(format.substr(i, j - i + 1));
                    if (firstBad.empty()) firstBad = format.substr(i, j - i + 1);
                }
                i = j + 1;
            } else {
                // No closing brace before the next "{" or the end.
                out.append(format.substr(i, j - i));
                if (firstBad.empty()) firstBad = format.substr(i, j - i);
                i = j;
            }
        } else if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            out += '}';
            if (firstBad.empty()) firstBad = format.substr(i, 1);
            ++i;
        } else {
            size_t j = i;
            while (j < n && format[j] != '{' && format[j] != '}') ++j;
            out.append(format.substr(i, j - i));
            i = j;
        }
    }
    if (!firstBad.empty()) ReportMalformed(format, firstBad);
    return out;
}

// An empty spec parses as G without a precision, which yields text for finite values, infinities
// and NaN alike, so the optional always holds a value here.
std::string Formatter::ToInvariant(double value) { return *FormatReal(value, false, {}); }

// Widening to double is exact, and the true flag makes FromReal narrow it again, so 0.1f prints as
// "0.1".
std::string Formatter::ToInvariant(float value) { return *FormatReal(static_cast<double>(value), true, {}); }

} // namespace Pellmoor::Platform
