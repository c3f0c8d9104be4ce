#pragma once
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace Pellmoor::Platform {

// One value to format: an integer, a double, a float (kept apart so it prints
// in its own shortest form), a bool or a string.
struct FormatArg {
    enum class Kind { Int, Double, Float, Bool, String };

    Kind kind = Kind::String;
    std::int64_t integer = 0;
    double real = 0.0;  // Double and Float (a float widened, exactly)
    bool boolean = false;
    std::string text;

    FormatArg(int v) : kind(Kind::Int), integer(v) {}
    FormatArg(long v) : kind(Kind::Int), integer(v) {}
    FormatArg(long long v) : kind(Kind::Int), integer(v) {}
    FormatArg(unsigned v) : kind(Kind::Int), integer(v) {}
    FormatArg(unsigned long v) : FormatArg(static_cast<unsigned long long>(v)) {}
    FormatArg(unsigned long long v) {
        if (v <= static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max())) {
            kind = Kind::Int;
            integer = static_cast<std::int64_t>(v);
        } else {
            kind = Kind::Double;
            real = static_cast<double>(v);
        }
    }
    FormatArg(double v) : kind(Kind::Double), real(v) {}
    FormatArg(float v) : kind(Kind::Float), real(v) {}
    FormatArg(bool v) : kind(Kind::Bool), boolean(v) {}
    FormatArg(char c) : text(1, c) {}
    FormatArg(const char* s) : text(s ? s : "") {}
    FormatArg(std::string s) : text(std::move(s)) {}
    FormatArg(std::string_view s) : text(s) {}
};

// The game's composite formatting, after the classic .NET composite format,
// always in the invariant culture (never the machine's locale).
//
//   "{index[,alignment][:spec]}"   "{{" and "}}" give "{" and "}"
//
// alignment: width in characters (UTF-8 code points); positive pads on the
// left, negative on the right.
// spec for integers and floating values:
//   D[n]  integer, at least n digits, the minus sign before the zeros
//   X[n] x[n]  hexadecimal (negative values in the 32-bit range print as their
//         32-bit two's complement, wider ones as 64-bit)
//   F[n]  fixed, n decimals (default 2)      N[n]  same with "," groups
//   P[n]  percent: times 100, n decimals, " %" (default 2)
//   E[n] e[n]  scientific, n decimals (default 6), exponent of 3+ digits
//   G[n]  general, n significant digits; R: shortest round trip
//   custom patterns: 0 # . , % ; 'literal' "literal" \c, as in .NET: "00",
//         "0.#", "#,##0.00", "0.0;(0.0);zero", "#,," (scaling by 1000)...
// D and X take floating values only when they hold a whole number. Booleans
// print "True"/"False"; strings and booleans ignore the format string.
//
// Numbers without a spec: integers in decimal; floating values in the
// shortest form that reads back as the same value ("3", "0.5", "0.1" for
// 0.1f), switching to "1E+21" style beyond 17 integer digits (9 for floats)
// or below 0.0001; "NaN", "Infinity", "-Infinity".
//
// Rounding is half away from zero on decimal digits: the standard formats
// (F, N, P, E, G) round the shortest round-trip digits, custom patterns round
// the value's first 15 significant digits (7 for floats), so 2.25 with "0.#"
// gives "2.3" and 2.675 with "F2" gives "2.68". A result that rounds to zero
// prints without a minus sign ("0.00", not "-0.00").
//
// Bad input never throws: a malformed placeholder ("{", "{x}", "{5}" with two
// arguments, an unknown spec letter, an unterminated "{0:"), and a lone "}",
// is copied to the result as it stands. Each distinct faulty format string is
// logged once, as an error.
class Formatter {
public:
    static std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
        return FormatArgs(format, std::span<const FormatArg>(args.begin(), args.size()));
    }

    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return FormatArgs(format, {});
        } else {
            const FormatArg list[] = {FormatArg(args)...};
            return FormatArgs(format, list);
        }
    }

    static std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

    // The shortest invariant text that reads back as the same value, as "{0}"
    // prints it.
    static std::string ToInvariant(double value);
    static std::string ToInvariant(float value);
};

} // namespace Pellmoor::Platform
