#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "progress/CSVTable.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

using Row = std::vector<std::string>;

// The four-line sample: a header, a comment, a separator-only line and one
// row with spaces around its cells.
const char* kSample = "id;type;count\r\n// the first task\r\n;;\r\n1; collect_orbs ;10\r\n";

TEST(CSVTable, SampleTableKeepsHeaderAndOneTrimmedRow) {
    LogCapture log;
    CSVTable table = CSVTable::Parse(kSample, "Sample.csv");
    EXPECT_EQ(table.header, (Row{"id", "type", "count"}));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0], (Row{"1", "collect_orbs", "10"}));
    EXPECT_EQ(table.GetKeys(), (Row{"1"}));
    EXPECT_TRUE(table.HasKey("1"));
    EXPECT_FALSE(table.HasKey("2"));
    EXPECT_EQ(table.GetValue("1", "type", "none"), "collect_orbs");
    EXPECT_EQ(table.GetValue("2", "type", "none"), "none");
    EXPECT_EQ(table.GetValue("1", "reward", "none"), "none");
    EXPECT_EQ(table.GetColumnIndex("count"), 2);
    EXPECT_EQ(table.GetColumnIndex("reward"), -1);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// Short rows give the default for a column they do not reach and a map
// without it; cells past the header are left out; the later of two rows with
// one key, and the later of two columns with one name, win.
TEST(CSVTable, RowsShorterOrLongerThanTheHeader) {
    CSVTable table = CSVTable::Parse("id;a;b;a\r\nshort;1\r\nlong;1;2;3;4;5\r\ndup;x;y;z\r\ndup;p;q;r\r\n", "t");
    EXPECT_EQ(table.GetValue("short", "b", "def"), "def");
    EXPECT_EQ(table.GetValue("short", "a", "def"), "1");
    auto all = table.GetAll();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all["short"], (ParsingUtils::Data{{"id", "short"}, {"a", "1"}}));
    EXPECT_EQ(all["long"], (ParsingUtils::Data{{"id", "long"}, {"a", "3"}, {"b", "2"}}));
    EXPECT_EQ(all["dup"].at("b"), "q");
    EXPECT_EQ(table.GetKeys(), (Row{"short", "long", "dup", "dup"}));
    EXPECT_EQ(*table.GetRow("dup"), (Row{"dup", "x", "y", "z"}));
}

// A table saved with bare line feeds is refused with an error that names
// it, instead of coming out as one long header line and no rows.
TEST(CSVTable, BareLineFeedsAreReportedWithTheFileName) {
    LogCapture log;
    CSVTable table = CSVTable::Parse("id;type;count\n1;play_games;2\n", "DailyTasks.csv");
    EXPECT_TRUE(table.header.empty());
    EXPECT_TRUE(table.rows.empty());
    EXPECT_TRUE(log.ContainsError("DailyTasks.csv")) << "the message names the file";
    EXPECT_TRUE(log.ContainsError("CR LF"));

    log.Clear();
    CSVTable mixed = CSVTable::Parse("id;type\r\n1;a\n2;b\r\n", "Mixed.csv");
    EXPECT_EQ(mixed.rows.size(), 1u);
    EXPECT_TRUE(log.ContainsError("Mixed.csv"));
}

TEST(CSVTable, EmptyAndCommentOnlyTextsGiveNoRows) {
    for (const char* text : {"", "\r\n\r\n", "// only a comment\r\n", " ; ;\r\n"}) {
        CSVTable table = CSVTable::Parse(text, "t");
        EXPECT_TRUE(table.header.empty()) << text;
        EXPECT_TRUE(table.rows.empty()) << text;
        EXPECT_TRUE(table.GetAll().empty());
        EXPECT_EQ(table.GetValue("x", "y", "d"), "d");
    }
}

}  // namespace
