#include "platform/text/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Pellmoor::Platform;

namespace {

const char* const kStrings = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- interface texts -->
<strings version="2">
  <text key="play"><en>Play</en><de>Spielen</de></text>
  <text key="quote"><en>Fish &amp; "chips" &lt;3 &#x1F986;</en></text>
  <note>ignored</note>
  <text key="cdata"><en>a<![CDATA[<b>bold</b>]]>z</en></text>
</strings>
)";

TEST(XmlDocument, ReadsElementsAttributesAndText) {
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(kStrings, error)) << error;
    EXPECT_TRUE(error.empty());

    XmlNode root = doc.Root();
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(root.name(), "strings");
    EXPECT_EQ(root.attribute("version"), "2");
    EXPECT_TRUE(root.hasAttribute("version"));
    EXPECT_FALSE(root.hasAttribute("missing"));
    EXPECT_EQ(root.attribute("missing"), "");

    std::vector<XmlNode> texts = root.children("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(root.children().size(), 4u);  // comments and whitespace are not children
    EXPECT_EQ(texts[0].attribute("key"), "play");
    EXPECT_EQ(texts[0].child("de").text(), "Spielen");
    EXPECT_EQ(texts[1].child("en").text(), "Fish & \"chips\" <3 \xF0\x9F\xA6\x86");
    EXPECT_EQ(texts[2].child("en").text(), "a<b>bold</b>z");
    EXPECT_EQ(texts[0].child("de").path(), "/strings/text/de");
    EXPECT_EQ(texts[0].child("de").parent(), texts[0]);
    EXPECT_TRUE(root.parent().empty());

    auto attributes = texts[0].attributes();
    ASSERT_EQ(attributes.size(), 1u);
    EXPECT_EQ(attributes[0].first, "key");
}

TEST(XmlDocument, MissingElementsGiveEmptyNodesThatAnswerSafely) {
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse("<a><b/></a>", error));
    XmlNode missing = doc.Root().child("nope").child("deeper");
    EXPECT_TRUE(missing.empty());
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.name(), "");
    EXPECT_EQ(missing.text(), "");
    EXPECT_EQ(missing.attribute("x"), "");
    EXPECT_TRUE(missing.children().empty());
    EXPECT_EQ(missing.path(), "");
    EXPECT_TRUE(XmlDocument().Root().empty());
}

TEST(XmlDocument, ParseErrorsReportLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"<a>\n  <b>\n</a>", "line 3, column"},
        {"<a>\n<b x=1/></a>", "line 2, column"},
        {"", "line 1, column 1"},
        {"<a></a>\n<b></b>", "line 2, column 1: more than one top-level element"},
    };
    for (const Case& c : cases) {
        XmlDocument doc;
        std::string error;
        EXPECT_FALSE(doc.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_GT(error.size(), std::string(c.where).size() + 4) << "error should describe the fault: " << error;
        EXPECT_TRUE(doc.Root().empty());
    }
}

TEST(XmlDocument, DoctypeEntitiesAreNeverExpanded) {
    const char* text = R"(<?xml version="1.0"?>
<!DOCTYPE r [
  <!ENTITY inner "EXPANDED">
  <!ENTITY outer SYSTEM "file:///etc/hostname">
  <!ENTITY lol "&inner;&inner;&inner;&inner;">
]>
<r a="&inner;"><x>&inner;</x><y>&outer;</y><z>&lol;</z></r>)";
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(text, error)) << error;
    XmlNode r = doc.Root();
    EXPECT_EQ(r.name(), "r");
    EXPECT_EQ(r.child("x").text(), "&inner;");
    EXPECT_EQ(r.child("y").text(), "&outer;");
    EXPECT_EQ(r.child("z").text(), "&lol;");
    EXPECT_EQ(r.attribute("a"), "&inner;");
}

TEST(XmlDocument, NodesStayValidWhenTheDocumentMoves) {
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse("<a><b>kept</b></a>", error));
    XmlNode b = doc.Root().child("b");
    XmlDocument moved = std::move(doc);
    EXPECT_EQ(b.text(), "kept");
    EXPECT_EQ(moved.Root().child("b"), b);
    // A moved-from document can be parsed again.
    ASSERT_TRUE(doc.Parse("<c/>", error));
    EXPECT_EQ(doc.Root().name(), "c");
}

TEST(XmlDocument, WindowsLineEndsAreNormalised) {
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse("<a>one\r\ntwo</a>\r\n", error));
    EXPECT_EQ(doc.Root().text(), "one\ntwo");
}

} // namespace
