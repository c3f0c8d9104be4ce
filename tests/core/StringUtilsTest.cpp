/*
 * Checks the text helpers: integer lists joined with underscores and parsed back, times in
 * seconds, and small Roman numerals. Most tests run a table of cases and capture the log for each
 * one, because bad input is answered with a fallback value plus an error instead of a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StringUtils.h"
#include "platform/core/Log.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

TEST(StringUtils, IntListRoundTrips) {
    struct Case {
        std::vector<int> list;
        std::string text;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int, and
    // the minus sign would be applied after the literal.
    const Case cases[] = {
        {{}, ""},
        {{7}, "7"},
        {{3, 17, 4}, "3_17_4"},
        {{0, -5, 2147483647, -2147483647 - 1}, "0_-5_2147483647_-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::IntListToString(c.list), c.text);
        LogCapture log;
        EXPECT_EQ(StringUtils::StringToIntList(c.text), c.list) << c.text;
        // Empty text is a valid empty list and logs nothing, unlike an empty piece between two
        // separators.
        EXPECT_EQ(log.ErrorCount(), 0u) << c.text;
    }
}

TEST(StringUtils, StringToIntListSkipsPiecesThatAreNotNumbers) {
    struct Case {
        std::string text;
        std::vector<int> list;
        size_t errors;
    };
    const Case cases[] = {
        {"1_abc_2", {1, 2}, 1},
        {"3__4", {3, 4}, 1},           // an empty piece
        {"5_", {5}, 1},                // a trailing separator
        {"1_2147483648_2", {1, 2}, 1}, // does not fit in 32 bits
        {"9_1.5_x7_ 8", {9}, 3},       // no fractions, no junk, no spaces
        {"abc", {}, 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(StringUtils::StringToIntList(c.text), c.list) << c.text;
        // However many pieces are bad, the list is reported in one line.
        EXPECT_EQ(log.ErrorCount(), c.errors > 0 ? 1u : 0u) << c.text;
        if (c.errors > 0) {
            EXPECT_TRUE(log.ContainsError("skipped " + std::to_string(c.errors) + " piece(s)")) << c.text;
        }
    }
    LogCapture log;
    StringUtils::StringToIntList("1_abc");
    // The message quotes the first bad piece and the input.
    EXPECT_TRUE(log.ContainsError("StringToIntList: skipped 1 piece(s) starting with 'abc' in '1_abc'"));
}

TEST(StringUtils, AHugeBadListIsReportedInOneShortLine) {
    std::string text;
    // Each piece holds a line break and is not a number. The final underscore leaves an empty
    // piece, so 20000 pieces become 20001 bad ones.
    for (int i = 0; i < 20000; ++i) text += "x\n" + std::to_string(i) + "_";
    LogCapture log;
    EXPECT_TRUE(StringUtils::StringToIntList(text).empty());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_LT(log.Entries()[0].text.size(), 200u);
    EXPECT_TRUE(log.ContainsError("skipped 20001 piece(s)"));
    EXPECT_EQ(log.Entries()[0].text.find('\n'), std::string::npos);
}

TEST(StringUtils, TimeToFormat) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Hours appear from 3600 seconds on: 3725 is 1 hour, 2 minutes and 5 seconds. They do not wrap
    // after a day, so 360000 gives 100 hours.
    const Case cases[] = {
        {0, "00:00"},      {5, "00:05"},       {65, "01:05"},         {599, "09:59"},
        {3599, "59:59"},   {3600, "01:00:00"}, {3725, "01:02:05"},    {86399, "23:59:59"},
        {360000, "100:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtils::TimeToFormat(c.seconds), c.text) << c.seconds;

    LogCapture log;
    // A negative time is shown as zero and logged.
    EXPECT_EQ(StringUtils::TimeToFormat(-7), "00:00");
    EXPECT_TRUE(log.ContainsError("TimeToFormat: negative time -7"));
}

TEST(StringUtils, NumeralToRoman) {
    struct Case {
        int numeral;
        const char* text;
        bool logged;
    };
    // The range is 1 to 20. Zero stays a digit, negative numbers give empty text silently, and
    // from 21 on the empty text comes with an error.
    const Case cases[] = {
        {0, "0", false},   {1, "I", false},     {4, "IV", false},   {9, "IX", false},
        {14, "XIV", false}, {19, "XIX", false}, {20, "XX", false},  {-1, "", false},
        {-100, "", false}, {21, "", true},      {1000000, "", true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(StringUtils::NumeralToRoman(c.numeral), c.text) << c.numeral;
        EXPECT_EQ(log.ErrorCount(), c.logged ? 1u : 0u) << c.numeral;
    }
}
