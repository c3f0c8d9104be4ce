#include "platform/core/Log.h"
#include "platform/text/Formatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

using namespace Pellmoor::Platform;

namespace {

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// The test framework finds this by argument type, so it must stay in the same namespace as Case.
// It makes a failing case print its format and expected text.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.format << "\" -> \"" << c.expected << '"'; }

class FormatterCases : public ::testing::TestWithParam<Case> {};

TEST_P(FormatterCases, ProducesExpectedText) {
    const Case& c = GetParam();
    // Takes in what the malformed cases log. It is not examined, as this test compares text alone.
    LogCapture capture;
    EXPECT_EQ(Formatter::FormatArgs(c.format, c.args), c.expected);
}

// The digit count leaves out the sign: D2 turns -5 into -05. Negative hex is two's complement in
// the narrower width that fits: -1 gives 8 digits, while -4294967296 needs 64 bits and gives 16. G
// writes at least two exponent digits (1.23E+04), E at least three (1.23E+004).
INSTANTIATE_TEST_SUITE_P(
    Integers, FormatterCases,
    ::testing::Values(Case{"{0}", {42}, "42"}, Case{"{0}", {-7}, "-7"},
                      Case{"{0}", {std::numeric_limits<long long>::min()}, "-9223372036854775808"},
                      Case{"{0:d2}", {5}, "05"}, Case{"{0:D2}", {-5}, "-05"}, Case{"{0:D2}", {123}, "123"},
                      Case{"{0:d2}:{1:d2}", {1, 5}, "01:05"}, Case{"{0}/{1:D8}.png", {"icons", 42}, "icons/00000042.png"},
                      Case{"{0:D}", {-12}, "-12"}, Case{"{0:N0}", {1234567}, "1,234,567"},
                      Case{"{0:N0}", {-1234567}, "-1,234,567"}, Case{"{0:N0}", {999}, "999"},
                      Case{"{0:N}", {1234}, "1,234.00"}, Case{"{0:F1}", {3}, "3.0"}, Case{"{0:X}", {255}, "FF"},
                      Case{"{0:x4}", {255}, "00ff"}, Case{"{0:X}", {-1}, "FFFFFFFF"},
                      Case{"{0:X}", {-4294967296LL}, "FFFFFFFF00000000"}, Case{"{0:P0}", {1}, "100 %"},
                      Case{"{0:G}", {12345}, "12345"}, Case{"{0:G3}", {12345}, "1.23E+04"},
                      Case{"{0:E2}", {12345}, "1.23E+004"}));

// Halves round away from zero, so F0 turns 2.5 into 3 and -2.5 into -3. Rounding follows the
// shortest decimal text, not the binary value: the double for 2.675 lies slightly below it, yet F2
// gives 2.68. A result that rounds to zero loses its minus sign, as -0.001 does with F2. D accepts
// a real with a whole value, such as 7.0.
INSTANTIATE_TEST_SUITE_P(
    Reals, FormatterCases,
    ::testing::Values(Case{"{0}", {3.0}, "3"}, Case{"{0}", {0.5}, "0.5"}, Case{"{0}", {-2.5}, "-2.5"},
                      Case{"{0}", {0.1f}, "0.1"}, Case{"{0}", {1.0f / 3.0f}, "0.33333334"},
                      Case{"{0}", {1.0 / 3.0}, "0.3333333333333333"}, Case{"{0}", {0.1 + 0.2}, "0.30000000000000004"},
                      Case{"{0}", {100000.0}, "100000"}, Case{"{0}", {1e15}, "1000000000000000"},
                      Case{"{0}", {1e21}, "1E+21"}, Case{"{0}", {0.0001}, "0.0001"}, Case{"{0}", {1.5e-5}, "1.5E-05"},
                      Case{"{0}", {std::nan("")}, "NaN"},
                      Case{"{0} {1:F2}", {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()},
                           "Infinity -Infinity"},
                      Case{"{0:F1}", {2.25}, "2.3"}, Case{"{0:F2}", {2.675}, "2.68"}, Case{"{0:F2}", {0.125}, "0.13"},
                      Case{"{0:F0}", {2.5}, "3"}, Case{"{0:F0}", {-2.5}, "-3"}, Case{"{0:F2}", {-0.001}, "0.00"},
                      Case{"{0:F3}", {1.5f}, "1.500"}, Case{"{0:F2}", {0.1f}, "0.10"},
                      Case{"{0:N2}", {1234567.891}, "1,234,567.89"}, Case{"{0:N0}", {999.5}, "1,000"},
                      Case{"{0:P1}", {0.1234}, "12.3 %"}, Case{"{0:E}", {-1234.5678}, "-1.234568E+003"},
                      Case{"{0:e1}", {0.00012}, "1.2e-004"}, Case{"{0:G3}", {3.14159}, "3.14"},
                      Case{"{0:R}", {0.1}, "0.1"}, Case{"{0:D3}", {7.0}, "007"}));

// A 0 forces a digit and a # drops it when it is not needed. Each trailing comma divides by 1000:
// 2500000 with two commas is 2.5, which rounds to 3. With three sections, the negative one
// replaces the minus sign, and a value that rounds to zero uses the third, so 0.01 gives "zero".
INSTANTIATE_TEST_SUITE_P(
    CustomPatterns, FormatterCases,
    ::testing::Values(Case{"{0:0.#}", {2.25}, "2.3"}, Case{"{0:0.#}", {2.0}, "2"}, Case{"{0:0.#}", {-2.25}, "-2.3"},
                      Case{"{0:0.#}", {0.04}, "0"}, Case{"{0:0.#}", {-0.04}, "0"}, Case{"{0:0.##}", {2.675}, "2.68"},
                      Case{"{0:0.##}", {1.005}, "1.01"}, Case{"{0:0.##}", {0.1 + 0.2}, "0.3"},
                      Case{"{0:0.0}", {2.0}, "2.0"}, Case{"{0:0.0}", {0.05}, "0.1"}, Case{"{0:#}", {0}, ""},
                      Case{"{0:#}", {2.5}, "3"}, Case{"{0:#.##}", {0.5}, ".5"}, Case{"{0:00}", {5}, "05"},
                      Case{"{0:00}", {123}, "123"}, Case{"{0:000.00}", {3.14159}, "003.14"},
                      Case{"{0:#,##0}", {1234567}, "1,234,567"}, Case{"{0:#,##0.00}", {1234.5}, "1,234.50"},
                      Case{"{0:#,0}", {12}, "12"}, Case{"{0:0,,}", {2500000}, "3"}, Case{"{0:0%}", {0.256}, "26%"},
                      Case{"{0:0.#;(0.#);zero}", {-1.25}, "(1.3)"}, Case{"{0:0.#;(0.#);zero}", {0}, "zero"},
                      Case{"{0:0.#;(0.#);zero}", {0.01}, "zero"}, Case{"{0:0 'pts'}", {5}, "5 pts"},
                      Case{"{0:x\\#0}", {7}, "x#7"}, Case{"{0:0.#}", {2.25f}, "2.3"}, Case{"{0:0.00}", {0.1f}, "0.10"}));

// A positive width aligns right and a negative one left; text that is too long is not cut. Width
// counts characters, not bytes: "äö" takes four bytes in UTF-8 but still gets two spaces to reach
// 4. An unsigned value too large for a signed 64-bit integer is written like a real number.
INSTANTIATE_TEST_SUITE_P(
    LayoutAndOtherKinds, FormatterCases,
    ::testing::Values(Case{"[{0,5}]", {42}, "[   42]"}, Case{"[{0,-5}]", {42}, "[42   ]"},
                      Case{"[{0,2}]", {12345}, "[12345]"}, Case{"[{0 , -6 :F1}]", {1.25}, "[1.3   ]"},
                      Case{"[{0,4}]", {"äö"}, "[  äö]"}, Case{"{0} {1}", {true, false}, "True False"},
                      Case{"{0:D2}", {"text"}, "text"}, Case{"{0}{1}{0}", {"a", "b"}, "aba"},
                      Case{"{{0}} is {0}", {1}, "{0} is 1"}, Case{"}}{{", {}, "}{"},
                      Case{"{0}", {'c'}, "c"}, Case{"{0}", {std::string("string")}, "string"},
                      Case{"{0}", {18446744073709551615ULL}, "1.8446744073709552E+19"},
                      Case{"no placeholders", {}, "no placeholders"}, Case{"", {}, ""}));

// A placeholder that cannot be used is copied as it stands, while good ones around it are still
// filled in: "{5} of {1}" becomes "{5} of 2". An opening brace inside an unfinished placeholder
// starts a new one, so "{0:D2 {0}" gives "{0:D2 1". Numbers too large for an index or width must
// not wrap round to a valid one.
INSTANTIATE_TEST_SUITE_P(
    MalformedIsCopied, FormatterCases,
    ::testing::Values(Case{"{", {1}, "{"}, Case{"a {", {1}, "a {"}, Case{"{x} {0}", {1}, "{x} 1"},
                      Case{"{5} of {1}", {1, 2}, "{5} of 2"}, Case{"{0:", {1}, "{0:"}, Case{"{0:D2", {1}, "{0:D2"},
                      Case{"{0:D2 {0}", {1}, "{0:D2 1"}, Case{"{}", {1}, "{}"}, Case{"{-1}", {1}, "{-1}"},
                      Case{"{0,}", {1}, "{0,}"}, Case{"{0,x}", {1}, "{0,x}"}, Case{"{0 1}", {1}, "{0 1}"},
                      Case{"a } b", {}, "a } b"}, Case{"{0:Q}", {1}, "{0:Q}"}, Case{"{0:R}", {1}, "{0:R}"},
                      Case{"{0:D2}", {2.5}, "{0:D2}"}, Case{"{0:D999}", {1}, "{0:D999}"},
                      Case{"{0,99999999999}", {1}, "{0,99999999999}"}, Case{"{99999999999999999999}", {1},
                                                                           "{99999999999999999999}"}));

TEST(Formatter, VariadicAndListFormsAgree) {
    EXPECT_EQ(Formatter::Format("{0:d2}:{1:d2}", 3, 7), "03:07");
    // The braces pass one argument list where the line above passes separate arguments; both must
    // give the same text.
    EXPECT_EQ(Formatter::Format("{0:d2}:{1:d2}", {3, 7}), "03:07");
    EXPECT_EQ(Formatter::Format("{0} {1} {2} {3}", std::string("s"), 1.5f, true, 9u), "s 1.5 True 9");
    EXPECT_EQ(Formatter::Format("plain"), "plain");
}

TEST(Formatter, MalformedFormatIsLoggedOncePerFormatString) {
    // Each run uses a format string not seen before in this process.
    static int run = 0;
    LogCapture capture;
    // The counter matters when the test is repeated in one process: a format already logged would
    // give no error the second time.
    const std::string format = "Score: {score} (run " + std::to_string(++run) + ")";
    // Five calls return the unchanged format, but the count below allows one error for all of
    // them.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Formatter::Format(format, {1}), format);
    EXPECT_EQ(capture.ErrorCount(), 1u);
    EXPECT_TRUE(capture.ContainsError("{score}"));
    capture.Clear();
    EXPECT_EQ(Formatter::Format("{0} fine", {1}), "1 fine");
    EXPECT_EQ(capture.ErrorCount(), 0u);
}

TEST(Formatter, ToInvariantIsShortestAndReadsBack) {
    EXPECT_EQ(Formatter::ToInvariant(0.1f), "0.1");
    EXPECT_EQ(Formatter::ToInvariant(0.1), "0.1");
    EXPECT_EQ(Formatter::ToInvariant(3.0), "3");
    // The sign of zero is kept here, unlike in fixed-point output, because the text has to read
    // back to the same value.
    EXPECT_EQ(Formatter::ToInvariant(-0.0), "-0");
    EXPECT_EQ(Formatter::ToInvariant(16777216.0f), "16777216");
    EXPECT_EQ(Formatter::ToInvariant(1e10f), "1E+10");
    // Includes the smallest subnormal, the largest finite double and 2^53 + 1, a literal that the
    // compiler already rounds to 9007199254740992.
    const double doubles[] = {1.0 / 3.0, 2.0 / 3.0, 1e-300, 123456.789, 5e-324, std::numeric_limits<double>::max(),
                              9007199254740993.0, 0.000123};
    for (double d : doubles) EXPECT_EQ(std::strtod(Formatter::ToInvariant(d).c_str(), nullptr), d) << Formatter::ToInvariant(d);
    const float floats[] = {1.0f / 3.0f, 1e-40f, 0.7f, 3.4028235e38f, 123.456f};
    // Floats are read back with strtof because their text is just long enough to identify a float;
    // read as a double, "0.7" is a different number from 0.7f.
    for (float f : floats) EXPECT_EQ(std::strtof(Formatter::ToInvariant(f).c_str(), nullptr), f) << Formatter::ToInvariant(f);
}

} // namespace
