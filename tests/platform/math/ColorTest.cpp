/*
 * Checks the float Color and the byte Color32 together with the conversions between them, HTML
 * text, HSV and linear light. Color arithmetic does not clamp, so channels may leave 0..1, while
 * turning them into bytes or hex text clamps and rounds. Most conversions are also run there and
 * back, which catches two directions that disagree. Exact results use plain equality and the
 * others go through NearColor.
 */
#include "platform/math/Color.h"
#include "platform/math/Color32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Pellmoor::Platform;

namespace {

// Compares channel by channel and, on failure, reports both colours in full. A NaN channel fails,
// since no comparison with NaN is true.
testing::AssertionResult NearColor(const Color& actual, const Color& expected, float tolerance = 1e-3f) {
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                       << testing::PrintToString(expected);
}

} // namespace

TEST(Color, DefaultsAndArithmetic) {
    EXPECT_EQ(Color().a, 1.0f);
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::grey(), Color::gray());
    // Alpha is added like the other channels, 1 + 1 = 2, and nothing is clamped.
    EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    // Going twice the way from clear doubles the target, where Lerp above stops at its end.
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color(0.5f, 0.5f, 0.5f, 0.5f), 2.0f), Color(1, 1, 1, 1));
    EXPECT_NE(Color(1, 1, 1, 1), Color(1, 1, 1, 0.999f));
}

TEST(Color, ParseHtmlStringAcceptsTheHexFormsAndNames) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // A single hex digit is doubled, so F80 means FF 88 00, or 255, 136, 0. Without alpha digits
    // the colour is opaque, and neither digits nor names depend on case.
    const Case cases[] = {
        {"#FF8000", {255, 128, 0, 255}},  {"#ff8000", {255, 128, 0, 255}}, {"#12345678", {0x12, 0x34, 0x56, 0x78}},
        {"#F80", {255, 136, 0, 255}},     {"#F808", {255, 136, 0, 136}},   {"#000000", {0, 0, 0, 255}},
        {"red", {255, 0, 0, 255}},        {"Teal", {0, 128, 128, 255}},    {"lightblue", {173, 216, 230, 255}},
    };
    for (const Case& c : cases) {
        // Magenta is not among the expected colours, so a parser that reported success without
        // writing would be caught.
        Color out = Color::magenta();
        ASSERT_TRUE(Color::ParseHtmlString(c.text, out)) << c.text;
        EXPECT_EQ(Color32::FromColor(out), c.expected) << c.text;
    }
}

TEST(Color, ParseHtmlStringRejectsBadTextAndKeepsTheOutput) {
    // Covers wrong lengths, characters that are not hex digits, a missing hash and an unknown
    // name. Spaces and signs are listed because common number parsers would accept them.
    const char* bad[] = {"", "#", "#1", "#12", "#12345", "#1234567", "#123456789", "#GG0000", "#12 456",
                         "FF0000", "notacolour", "# FF000", "#-12345"};
    for (const char* text : bad) {
        Color out = Color::cyan();
        EXPECT_FALSE(Color::ParseHtmlString(text, out)) << text;
        EXPECT_EQ(out, Color::cyan()) << text;
    }
    // Embedded NUL within a view.
    Color out = Color::cyan();
    EXPECT_FALSE(Color::ParseHtmlString(std::string_view("#12\0456", 7), out));
}

TEST(Color, HtmlStringsRoundTrip) {
    // Half of 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(Color::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    EXPECT_EQ(Color::ToHtmlStringRGBA(Color(0, 0, 1, 0.5f)), "0000FF80");
    EXPECT_EQ(Color::ToHtmlStringRGB(Color(2, -1, 0.2f)), "FF0033");  // clamped
    // Includes colours with zero alpha, whose other channels must survive the trip.
    for (const char* hex : {"#1A2B3C4D", "#FFFFFF00", "#00000000", "#7F7F7FFF"}) {
        Color c;
        ASSERT_TRUE(Color::ParseHtmlString(hex, c));
        EXPECT_EQ("#" + Color::ToHtmlStringRGBA(c), hex);
    }
}

TEST(Color, HsvRoundTrip) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn. For (0.2, 0.4, 0.3) the value is 0.4, the spread 0.2, the
    // saturation 0.2 / 0.4 = 0.5 and the hue (2 + 0.1 / 0.2) / 6 = 5/12. Greys and black have no
    // hue and report 0.
    const Case cases[] = {
        {Color::red(), 0, 1, 1},          {Color::green(), 1.0f / 3, 1, 1},  {Color::blue(), 2.0f / 3, 1, 1},
        {Color::cyan(), 0.5f, 1, 1},      {Color::magenta(), 5.0f / 6, 1, 1}, {Color::black(), 0, 0, 0},
        {Color(0.5f, 0.5f, 0.5f), 0, 0, 0.5f}, {Color(0.5f, 0.25f, 0.25f), 0, 0.5f, 0.5f},
        {Color(0.2f, 0.4f, 0.3f), 5.0f / 12, 0.5f, 0.4f}, {Color(1, 0.5f, 0), 1.0f / 12, 1, 1},
        {Color(0.5f, 1, 0), 0.25f, 1, 1},   {Color(0.5f, 0, 1), 0.75f, 1, 1},
    };
    for (const Case& c : cases) {
        // The starting values lie outside the valid range, so an output that was not written shows
        // up.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_TRUE(NearColor(Color::HSVToRGB(h, s, v), c.rgb, 1e-5f));
    }
    EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f, 1, 1), Color::red(), 1e-5f));   // hue wraps
    EXPECT_TRUE(NearColor(Color::HSVToRGB(-0.5f, 1, 1), Color::cyan(), 1e-5f));
    // A value above one is kept by default for bright colours. Passing false clamps it to 1.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(0, 0, 2.0f), Color(2, 2, 2), 1e-5f));
    EXPECT_TRUE(NearColor(Color::HSVToRGB(0, 0, 2.0f, false), Color::white(), 1e-5f));
}

TEST(Color, LinearAndGammaAreSrgbInverses) {
    // Alpha is not light, so it passes through unchanged.
    EXPECT_TRUE(NearColor(Color(0.5f, 0, 1, 0.3f).linear(), Color(0.21404f, 0, 1, 0.3f), 1e-4f));
    EXPECT_TRUE(NearColor(Color(0.21404f, 0.01f, 1).gamma(), Color(0.5f, 0.0998f, 1), 1e-3f));
    // 0.02 and 0.04 lie on the straight part of the sRGB curve near black and the larger values on
    // its power part, so both branches are run.
    for (float c : {0.0f, 0.02f, 0.04f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        const Color original{c, c, c, 1};
        EXPECT_TRUE(NearColor(original.linear().gamma(), original, 1e-5f)) << c;
    }
}

TEST(Color32, ConvertsWithRoundingAndClamping) {
    EXPECT_EQ(Color32::FromColor(Color(1, 0, 0.5f, 0.2f)), Color32(255, 0, 128, 51));
    // 0.499 of a step rounds down to 0, and a NaN channel becomes 0 as well.
    EXPECT_EQ(Color32::FromColor(Color(2, -1, 0.499f / 255.0f, NAN)), Color32(255, 0, 0, 0));
    EXPECT_EQ(Color32::FromColor(Color(0.501f / 255.0f, 254.6f / 255.0f, 0, 1)), Color32(1, 255, 0, 255));
    EXPECT_EQ(Color32().a, 255);
    // Every byte value has to survive the trip through float, or repeated conversion would make
    // colours drift.
    for (int v = 0; v < 256; ++v) {
        const Color32 c(static_cast<uint8_t>(v), 0, static_cast<uint8_t>(255 - v), 255);
        EXPECT_EQ(Color32::FromColor(c.ToColor()), c) << v;
    }
    // 127.5 rounds up to 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f), Color32(128, 50, 5, 128));
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 2.0f), Color32(255, 100, 10, 255));
    // The red channel reaches 100 + 2 * 100 = 300 and green 100 - 2 * 100 = -100. They must stop
    // at 255 and 0, as wrapping round would give quite different colours.
    EXPECT_EQ(Color32::LerpUnclamped(Color32(100, 100, 100, 100), Color32(200, 0, 200, 200), 2.0f),
              Color32(255, 0, 255, 255));
}
