/*
 * Checks the parser that turns label markup into a list of styled characters, sprites and line
 * breaks, and the UTF-8 helpers beside it. Describe flattens such a list into a short string,
 * which lets the table tests state markup and result side by side. Colour and size do not show in
 * that string, so they are compared item by item. Escaping is tested against the same parser, both
 * alone and inside bold markup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/Utf8.h"

using namespace Pellmoor::Platform;

namespace {

RichTextStyle Base() {
    RichTextStyle s;
    s.size = 40.0f;
    s.color = Color::white();
    return s;
}

// One letter per item: a compact picture of what a label shows and how.
// Uppercase B/I mark bold/italic, [sprite] a sprite, '|' a line break.
std::string Describe(const std::vector<RichTextItem>& items) {
    std::string out;
    for (const RichTextItem& it : items) {
        if (it.kind == RichTextItem::Kind::LineBreak) {
            out += '|';
            continue;
        }
        if (it.kind == RichTextItem::Kind::Sprite) {
            out += "[" + it.sprite + "]";
            continue;
        }
        std::string ch;
        Utf8::Append(ch, it.codePoint);
        // The marks stand before their letter, B before I. A literal B looks the same as a mark:
        // the broken-tag case that shows "<B>" is a plain < followed by a bold >.
        if (it.style.bold) out += "B";
        if (it.style.italic) out += "I";
        out += ch;
    }
    return out;
}

}  // namespace

struct MarkupCase {
    const char* markup;
    const char* shown;  // see Describe
};

class RichTextMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextMarkup, ShowsWhatTheTagsSay) {
    const MarkupCase& c = GetParam();
    EXPECT_EQ(Describe(RichText::Parse(c.markup, Base())), c.shown) << c.markup;
}

// Tags need not close in order: where bold closes while the italic opened inside it is still open,
// y stays italic. The lt tag yields a literal < that starts no tag, so the "b>" after it remains
// text.
INSTANTIATE_TEST_SUITE_P(
    RichTextTags, RichTextMarkup,
    ::testing::Values(MarkupCase{"a<b>b</b>c", "aBbc"}, MarkupCase{"<B>x</B>", "Bx"},
                      MarkupCase{"<b><i>x</b>y</i>", "BIxIy"}, MarkupCase{"a<br>b\nc", "a|b|c"},
                      MarkupCase{"+5  <sprite name=\"coin\">", "+5  [coin]"},
                      MarkupCase{"<sprite=\"star\"><sprite=heart/>", "[star][heart]"},
                      MarkupCase{"<noparse><b>x</b></noparse>y", "<b>x</b>y"}, MarkupCase{"<lt>b>", "<b>"},
                      MarkupCase{"\r\n", "|"}));

// Unknown, malformed and unmatched tags are plain text, never a crash.
INSTANTIATE_TEST_SUITE_P(
    RichTextBrokenTags, RichTextMarkup,
    ::testing::Values(MarkupCase{"<foo>x", "<foo>x"}, MarkupCase{"<b", "<b"}, MarkupCase{"a</b>", "a</b>"},
                      MarkupCase{"<color=#zz>x", "<color=#zz>x"}, MarkupCase{"<size=-50>x", "<size=-50>x"},
                      MarkupCase{"<size=abc>x", "<size=abc>x"}, MarkupCase{"< b>x", "< b>x"},
                      MarkupCase{"<sprite>", "<sprite>"}, MarkupCase{"<sprite name=>", "<sprite name=>"},
                      MarkupCase{"<<b>>", "<B>"}, MarkupCase{"</color>", "</color>"}, MarkupCase{"<>", "<>"},
                      MarkupCase{"<noparse>open", "open"}));

TEST(RichText, ColourAndSizeTagsNestAndRestore) {
    auto items = RichText::Parse("a<color=#FF000080>b<color=green>c</color>d</color>e", Base());
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].style.color, Color::white());
    // The alpha byte 80 is hexadecimal, 128 of 255. Closing a colour returns to the one around it,
    // so d is the half-transparent red again and not the base white.
    EXPECT_EQ(items[1].style.color, Color(1, 0, 0, 128.0f / 255.0f));
    Color green;
    ASSERT_TRUE(Color::ParseHtmlString("green", green));
    EXPECT_EQ(items[2].style.color, green);
    EXPECT_EQ(items[3].style.color, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(items[4].style.color, Color::white());

    // A percentage counts from the base size, 1.5 * 40 = 60, while a signed number adds to the
    // enclosing size, 20 + 4 = 24.
    auto sized = RichText::Parse("a<size=20>b<size=150%>c</size><size=+4>d</size></size>e", Base());
    ASSERT_EQ(sized.size(), 5u);
    const float expected[] = {40, 20, 60, 24, 40};
    for (size_t i = 0; i < sized.size(); ++i) EXPECT_FLOAT_EQ(sized[i].style.size, expected[i]) << i;
}

TEST(RichText, PlainModeTakesEverythingLiterallyAndTheBaseStyleHolds) {
    EXPECT_EQ(Describe(RichText::Parse("<b>x</b>", Base(), false)), "<b>x</b>");
    RichTextStyle bold = Base();
    bold.bold = true;
    EXPECT_EQ(Describe(RichText::Parse("a<b>b</b><i>c</i>", bold)), "BaBbBIc");
}

// Whatever a user types, the escaped text shows exactly those characters in
// the base style: no tag of it takes effect, and it cannot close or break
// the markup around it.
TEST(RichText, EscapedTextIsNeverMarkup) {
    const std::vector<std::string> typed = {
        "<b>bold</b>",          "<color=#ff0000>red",  "</noparse><b>x",      "<lt>",
        "<sprite name=\"coin\">", "a < b > c",           "<<<<",                "<br>",
        "name</color></b></i>", "<size=500>BIG",       "Ünïcødé <i>日本語</i>", "",
    };
    for (const std::string& t : typed) {
        std::string safe = RichText::Escape(t);
        EXPECT_EQ(RichText::ToPlainText(safe), t) << t;
        // Checking the kind also rules out line breaks and sprites, so a typed break tag must come
        // out as its four characters.
        for (const RichTextItem& item : RichText::Parse(safe, Base())) {
            EXPECT_EQ(item.kind, RichTextItem::Kind::Char) << t;
            EXPECT_FALSE(item.style.bold) << t;
            EXPECT_FALSE(item.style.italic) << t;
            EXPECT_EQ(item.style.color, Color::white()) << t;
            EXPECT_FLOAT_EQ(item.style.size, 40.0f) << t;
        }
        // Embedded in authored markup, the markup around it still works.
        auto around = RichText::Parse("<b>" + safe + "</b>!", Base());
        ASSERT_FALSE(around.empty());
        EXPECT_FALSE(around.back().style.bold) << t;
        // Only the final "!" lies outside the bold pair. The check on it fails if the typed text
        // swallowed the closing tag; this loop fails if the text closed the bold early.
        for (size_t i = 0; i + 1 < around.size(); ++i) EXPECT_TRUE(around[i].style.bold) << t;
    }
}

TEST(Utf8, MalformedBytesDecodeAsReplacementAndKeepGoing) {
    // The first literals are split because a hex escape takes in all hex digits that follow, and
    // \xC3b would be read as one escape. C3 lacks its second byte, E6 97 its third, FF is never
    // valid, and ED A0 80 encodes a surrogate.
    const std::string bad = std::string("a\xC3") + "b\xE6\x97" + "\xFF" + "\xF0\x9F\x98\x80" + "\xED\xA0\x80";
    std::u32string cps = Utf8::ToCodePoints(bad);
    ASSERT_GE(cps.size(), 5u);
    EXPECT_EQ(cps[0], U'a');
    EXPECT_EQ(cps[1], Utf8::Replacement);
    EXPECT_EQ(cps[2], U'b');
    // Searched for rather than indexed, since the test leaves open how many replacements a bad
    // sequence gives.
    EXPECT_NE(std::find(cps.begin(), cps.end(), U'\U0001F600'), cps.end());
    EXPECT_EQ(Utf8::Truncate("日本語", 2), "日本");
    EXPECT_EQ(Utf8::Length("añ日😀"), 4u);
}
