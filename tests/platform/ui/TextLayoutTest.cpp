/*
 * Runs text from glyph lookup through line breaking to caret positions, then fills a deliberately
 * tiny glyph atlas. Expected sizes are mostly measured: a test asks PreferredWidth or
 * PreferredHeight about a word and builds its rectangle as a multiple of the answer, so the checks
 * do not depend on one font's exact widths. Layout turns a string, settings and a rectangle into
 * lines, whose counts, ranges and positions the tests then read. The font and the atlas are shared
 * objects, so a changed atlas configuration outlives the test that set it unless it is put back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

using namespace Pellmoor::Platform;

namespace {

TextSettings Settings(float size = 40.0f) {
    TextSettings s;
    s.fontSize = size;
    s.color = Color::white();
    return s;
}

// The rectangle is 10000 high so that the count depends on wrapping at `width` and is not cut
// short by vertical truncation.
int LinesOf(const std::string& text, float width, TextSettings s = Settings()) {
    return static_cast<int>(TextLayout::Layout(text, s, Rect{0, 0, width, 10000}).lines.size());
}

// The plain text of each laid-out line.
std::vector<std::string> LineTexts(const std::string& text, float width) {
    // Line ranges count code points, not bytes. Cutting the UTF-8 string directly at firstChar
    // would split Chinese characters, which take three bytes each.
    std::u32string cps = Utf8::ToCodePoints(text);
    TextLayoutResult r = TextLayout::Layout(text, Settings(), Rect{0, 0, width, 10000});
    std::vector<std::string> out;
    // The range is half open: endChar is the first character after the line, so the length is a
    // plain difference.
    for (const TextLine& l : r.lines) out.push_back(Utf8::FromCodePoints(std::u32string_view(cps).substr(
        static_cast<size_t>(l.firstChar), static_cast<size_t>(l.endChar - l.firstChar))));
    return out;
}

}  // namespace

TEST(TextLayout, EveryScriptHasGlyphs) {
    ASSERT_TRUE(Font::Get().available());
    // Latin, Cyrillic, Greek, Chinese, Japanese, Korean, and emoji a player
    // may type into a name (duck, grinning face, heart).
    for (char32_t cp : {U'A', U'ж', U'Ω', U'中', U'あ', U'カ', U'한', U'글', U'\U0001F986', U'\U0001F600', U'\u2764'}) {
        ResolvedGlyph g = Font::Get().Resolve(cp, false, false);
        // An assert, not an expectation: the key of an invalid glyph must not be passed on to
        // Metrics and RenderSdf below.
        ASSERT_TRUE(g.valid);
        EXPECT_NE(g.key.glyph, 0u) << static_cast<uint32_t>(cp);
        EXPECT_FALSE(Font::Get().Metrics(g.key).empty) << static_cast<uint32_t>(cp);
        EXPECT_GT(Font::Get().Metrics(g.key).advance, 0.3f) << static_cast<uint32_t>(cp);
        SdfBitmap bmp;
        ASSERT_TRUE(Font::Get().RenderSdf(g.key, GlyphAtlas::kRasterSize, GlyphAtlas::kSpread, bmp));
        int inside = 0;
        // The comparison adds 0 or 1, counting pixels in the upper half of the byte range, which
        // stand for the inside of the outline. More than 20 rules out a blank bitmap, and fewer
        // than the whole bitmap rules out a solid block.
        for (uint8_t v : bmp.pixels) inside += v > 128;
        EXPECT_GT(inside, 20) << "glyph " << static_cast<uint32_t>(cp) << " has ink";
        EXPECT_LT(inside, static_cast<int>(bmp.pixels.size())) << static_cast<uint32_t>(cp);
    }
    // Bold uses the bold face; a code point no face has shows the box.
    EXPECT_NE(Font::Get().Resolve(U'A', true, false).key.face, Font::Get().Resolve(U'A', false, false).key.face);
    // Glyph 0 is a font's slot for a missing character, the same value the loop above rejects for
    // supported ones.
    EXPECT_EQ(Font::Get().Resolve(U'\U000F0000', false, false).key.glyph, 0u);
    // Bold Latin changes to another face, while bold Chinese is resolved with a flag that asks for
    // the weight to be imitated.
    EXPECT_TRUE(Font::Get().Resolve(U'中', true, false).fakeBold);
}

TEST(TextLayout, WidthGrowsWithTheTextAndTheSize) {
    float one = TextLayout::PreferredWidth("W", Settings());
    float two = TextLayout::PreferredWidth("WW", Settings());
    EXPECT_GT(one, 10.0f);
    EXPECT_NEAR(two, 2 * one, 0.5f);
    // Width scales in step with the font size. The size tag on the next line replaces the base
    // size of 40 with 80, so both ways must give the same doubled width.
    EXPECT_NEAR(TextLayout::PreferredWidth("W", Settings(80)), 2 * one, 0.01f);
    EXPECT_NEAR(TextLayout::PreferredWidth("<size=80>W</size>", Settings()), 2 * one, 0.01f);
    // Markup takes no room; an inline sprite takes about the line height.
    EXPECT_NEAR(TextLayout::PreferredWidth("<b></b>W<color=red></color>", Settings()), one, 0.01f);
    float withCoin = TextLayout::PreferredWidth("W<sprite name=\"coin\">", Settings());
    // 40 * 1.15 is 46, so with the tolerance the coin may be 42 to 50 units wide.
    EXPECT_NEAR(withCoin - one, 40 * 1.15f, 4.0f);
    float lineHeight = TextLayout::PreferredHeight("W", Settings(), -1);
    // Two lines are exactly twice as high as one, so no extra gap is added between lines.
    EXPECT_NEAR(TextLayout::PreferredHeight("W\nW", Settings(), -1), 2 * lineHeight, 0.01f);
}

TEST(TextLayout, WrapsAtSpacesBetweenCjkCharactersAndInsideLongWords) {
    float word = TextLayout::PreferredWidth("duck", Settings());
    // 2.2 word widths leave room for two words and the space between them, but not for a third
    // word. The space at the break stays at the end of the upper line.
    EXPECT_EQ(LineTexts("duck duck duck", word * 2.2f), (std::vector<std::string>{"duck duck ", "duck"}));
    float cjk = TextLayout::PreferredWidth("中", Settings());
    // A width of 4.5 characters holds four. In the second text the fifth character is a full stop,
    // so breaking after four would put it at the start of a line; the break moves back one
    // character and 幕 goes down with it.
    EXPECT_EQ(LineTexts("中文字幕测试", cjk * 4.5f), (std::vector<std::string>{"中文字幕", "测试"}));
    // Closing punctuation never starts a line.
    EXPECT_EQ(LineTexts("中文字幕。测", cjk * 4.5f), (std::vector<std::string>{"中文字", "幕。测"}));
    // There is no place to break in this word, so it is split between letters. The rectangle is as
    // wide as four letters, and 26 letters then need more than four lines.
    TextLayoutResult letters = TextLayout::Layout("abcdefghijklmnopqrstuvwxyz", Settings(), Rect{0, 0, word, 10000});
    EXPECT_GT(letters.lines.size(), 4u);
    for (const TextLine& l : letters.lines) EXPECT_LE(l.width, word + 0.01f);
    // With overflow the same three words stay on one line, although the rectangle is only one word
    // wide.
    TextSettings overflow = Settings();
    overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(LinesOf("duck duck duck", word, overflow), 1);
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheRectangle) {
    // The rectangle is x, y, width, height from its lower-left corner with y pointing up, so it
    // spans 100 to 700 across and its upper edge is at 200 + 300 = 500.
    const Rect rect{100, 200, 600, 300};
    TextSettings s = Settings();
    float width = TextLayout::PreferredWidth("Duck", s);
    float height = TextLayout::PreferredHeight("Duck", s, -1);
    struct Case {
        TextAnchor anchor;
        // Expected left and upper edge of the line. When centred, the upper edge lies half the
        // text height above the rectangle's middle at 350, which is 200 + (300 + height) / 2.
        float left, top;
    } cases[] = {{TextAnchor::UpperLeft, 100, 500},
                 {TextAnchor::MiddleCenter, 100 + (600 - width) / 2, 200 + (300 + height) / 2},
                 {TextAnchor::LowerRight, 700 - width, 200 + height}};
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        TextLayoutResult r = TextLayout::Layout("Duck", s, rect);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_NEAR(r.lines[0].x, c.left, 0.01f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(r.lines[0].top, c.top, 0.01f) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayout, TruncationKeepsWhatFitsAndBestFitFindsTheLargestSize) {
    TextSettings s = Settings();
    float line = TextLayout::PreferredHeight("A", s, -1);
    // Room for two and a half lines keeps two; a line that fits only in part is dropped and
    // reported through `truncated`.
    TextLayoutResult r = TextLayout::Layout("a\nb\nc\nd", s, Rect{0, 0, 500, line * 2.5f});
    EXPECT_EQ(r.lines.size(), 2u);
    EXPECT_TRUE(r.truncated);
    // Even a rectangle lower than one line shows the first line.
    EXPECT_EQ(TextLayout::Layout("a\nb", s, Rect{0, 0, 500, 1}).lines.size(), 1u);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Layout("a\nb\nc\nd", s, Rect{0, 0, 500, 1}).lines.size(), 4u);

    // Starting from fresh settings drops the vertical overflow set above, which would otherwise
    // carry into the best-fit checks.
    s = Settings();
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 200;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    float w40 = TextLayout::PreferredWidth("Splash", Settings(40));
    // Width grows in step with size, so 1.5 times the width at 40 should allow about 40 * 1.5 =
    // 60. The height of 1000 is far too large to be the limit.
    r = TextLayout::Layout("Splash", s, Rect{0, 0, w40 * 1.5f, 1000});
    EXPECT_NEAR(r.fontSize, 60, 1.0f);
    EXPECT_LE(r.width, w40 * 1.5f + 0.01f);
    r = TextLayout::Layout("Splash", s, Rect{0, 0, 1, 1});
    EXPECT_EQ(r.fontSize, 10) << "nothing fits: the smallest size";
}

TEST(TextLayout, CaretPositionsFollowTheCharacters) {
    // Caret indexes count the line feed as a character: 2 is after "b", 3 is before "c" and 5 is
    // the end of the text.
    TextLayoutResult r = TextLayout::Layout("ab\ncd", Settings(), Rect{0, 0, 500, 500});
    float x = 0, top = 0, h = 0;
    ASSERT_TRUE(r.CaretAt(0, x, top, h));
    EXPECT_NEAR(x, 0, 0.01f);
    ASSERT_TRUE(r.CaretAt(2, x, top, h));
    EXPECT_NEAR(x, TextLayout::PreferredWidth("ab", Settings()), 0.01f);
    float firstTop = top;
    ASSERT_TRUE(r.CaretAt(5, x, top, h));
    EXPECT_NEAR(x, TextLayout::PreferredWidth("cd", Settings()), 0.01f);
    // With y pointing up, the second line's upper edge is one caret height below the first's.
    EXPECT_NEAR(top, firstTop - h, 0.01f);
}

namespace {
// Two small pages: a handful of glyphs each.
class SmallGlyphAtlas : public ::testing::Test {
protected:
    void SetUp() override { GlyphAtlas::Get().Configure(128, 2); }
    // The atlas is shared, so without this the tests that follow would run with the two small
    // pages.
    void TearDown() override { GlyphAtlas::Get().Configure(1024, 4); }
};
}  // namespace

TEST_F(SmallGlyphAtlas, AddsPagesThenRecyclesOldOnesAndNeverFailsForANewFrame) {
    GlyphAtlas& atlas = GlyphAtlas::Get();
    LogCapture capture;
    std::u32string many = Utf8::ToCodePoints("的一是不了人我在有他这中大来上国个到说们为子和你地出道也时年得就那要下以生会自着去之过家学对可里后小么心多然于");
    int drawn = 0;
    for (char32_t cp : many) {
        // Find gives null when the atlas has no room left, which this loop counts as not drawn.
        const GlyphAtlas::Entry* e = atlas.Find(Font::Get().Resolve(cp, false, false).key);
        if (e && !e->empty) ++drawn;
    }
    // Within one frame only what the two pages hold can be drawn, and nothing crashes.
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_GT(drawn, 4);
    EXPECT_LT(drawn, static_cast<int>(many.size()));
    EXPECT_TRUE(capture.ContainsError("GlyphAtlas"));

    // A later frame recycles the page used longest ago.
    Time::BeginFrame(0.02f, 1.0);
    // This character is not in the string above, so Find has to place it anew. Both pages are
    // full, so one must be emptied, and the page count stays at 2.
    const GlyphAtlas::Entry* late = atlas.Find(Font::Get().Resolve(U'龍', false, false).key);
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(late->empty);
    EXPECT_GE(atlas.evictions(), 1);
    EXPECT_EQ(atlas.pageCount(), 2);
}
