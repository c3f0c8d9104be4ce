/*
 * Converts string tables between XML, semicolon-separated CSV and tab-separated text, and checks
 * what is kept, skipped or refused on the way. An exporter is filled from one format and then
 * asked for its languages, keys and single texts or for the whole table in another format. Several
 * tests feed the written XML back to a second exporter or to LocalizationManager, since what is
 * written has to be readable again. RunTool is stricter than the calls beneath it: lines that
 * CreateContentFromTsv merely logs and skips make the tool fail.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "ServicesFixture.h"
#include "services/LocalizationExporter.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

using LocalizationExporterTest = ServicesFixture;

TEST_F(LocalizationExporterTest, XmlBecomesATableWithEmptyCellsForMissingTexts) {
    LocalizationExporter exporter;
    ASSERT_TRUE(exporter.CreateContentFromXml(
        "<Localization><Section>"
        "<TextKey name=\"b\"><EN>Bee</EN><DE>Biene</DE></TextKey>"
        "<TextKey name=\"a\"><EN>Ant; small</EN><FR>Fourmi</FR></TextKey>"
        "</Section></Localization>"));
    // Languages are listed in the order they first turn up: FR appears only in the second key and
    // therefore becomes the last column.
    EXPECT_EQ(exporter.languages(), (std::vector<std::string>{"EN", "DE", "FR"}));
    // The keys keep their order from the XML, b before a. A text that holds the separator is
    // quoted, so "Ant; small" stays one cell, and a missing text leaves its cell empty: b ends
    // with a bare semicolon for FR.
    EXPECT_EQ(exporter.SaveContentToCSV(),
              "KEY;EN;DE;FR\n"
              "b;Bee;Biene;\n"
              "a;\"Ant; small\";;Fourmi");
}

TEST_F(LocalizationExporterTest, ADuplicatedXmlKeyStopsTheImport) {
    LocalizationExporter exporter;
    LogCapture capture;
    // The result is left unchecked here; what counts is that the first text of a stays and that c,
    // which follows the duplicate, is not read.
    exporter.CreateContentFromXml(
        "<L><S><TextKey name=\"a\"><EN>1</EN></TextKey><TextKey name=\"a\"><EN>2</EN></TextKey>"
        "<TextKey name=\"c\"><EN>3</EN></TextKey></S></L>");
    EXPECT_TRUE(capture.ContainsError("LocalizationExporter: TextKey duplicate! a"));
    EXPECT_EQ(exporter.keys(), std::vector<std::string>{"a"});
    EXPECT_EQ(exporter.TextOf("a", "EN"), "1");
}

TEST_F(LocalizationExporterTest, TheTabTableSkipsBlankAndShortLines) {
    LocalizationExporter exporter;
    LogCapture capture;
    // Returns true although three lines are dropped, so a caller learns of them from the log
    // alone. The header sets the width: a key and two languages make three cells.
    ASSERT_TRUE(exporter.CreateContentFromTsv("KEY\tEN \tRU\r\n"
                                              "hello\tHello\tПривет\r\n"
                                              "\r\n"
                                              "   \n"
                                              "short\tOnly English\n"
                                              "alone\n"
                                              "amp\tSalt & pepper <b>\tСоль\n"
                                              "hello\tAgain\tСнова\n"));
    // The spaces after EN and RU in the header are trimmed, and the carriage return at its end is
    // gone too.
    EXPECT_EQ(exporter.languages(), (std::vector<std::string>{"EN", "RU"}));
    EXPECT_EQ(exporter.keys(), (std::vector<std::string>{"hello", "amp"}));
    EXPECT_EQ(exporter.TextOf("hello", "RU"), "Привет");
    // Line numbers count the blank lines, so they match what an editor shows: the header is 1, the
    // two blank lines are 3 and 4, and "short" is 5.
    EXPECT_TRUE(capture.ContainsError("line 5 has 2 cells, 3 needed"));
    EXPECT_TRUE(capture.ContainsError("line 6 has 1 cells, 3 needed"));
    // Unlike in the XML import, a repeated key does not end the reading of the table here, and the
    // first text is kept.
    EXPECT_TRUE(capture.ContainsError("TextKey duplicate! hello (line 8)"));

    std::string xml = exporter.SaveContentToXML();
    // Markup characters in a text have to be escaped, or the <b> of "amp" would be read back as an
    // element.
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Localization>\n\t<Section>"
              "\n\t\t<TextKey name = \"hello\">\n\t\t\t<EN>Hello</EN>\n\t\t\t<RU>Привет</RU>\n\t\t</TextKey>"
              "\n\t\t<TextKey name = \"amp\">\n\t\t\t<EN>Salt &amp; pepper &lt;b&gt;</EN>\n\t\t\t<RU>Соль</RU>"
              "\n\t\t</TextKey>\n\t</Section>\n</Localization>");

    // What the exporter writes is what the game reads.
    WriteScratch("Strings.xml", xml);
    TextResources::SetRoot(scratch.string());
    EXPECT_EQ(LocalizationManager::GetText("amp"), "Salt & pepper <b>");
}

TEST_F(LocalizationExporterTest, TheGamesStringsSurviveARoundTrip) {
    std::string original;
    ASSERT_TRUE(Assets::ReadFile(std::string(SPLASHFIN_ASSET_DIR) + "/text/Strings.xml", original));
    LocalizationExporter first;
    ASSERT_TRUE(first.CreateContentFromXml(original));
    LocalizationExporter second;
    ASSERT_TRUE(second.CreateContentFromXml(first.SaveContentToXML()));
    ASSERT_EQ(second.keys(), first.keys());
    // Also ties the strings file to the game: its languages must be the ones LocalizationManager
    // knows, in the same order.
    EXPECT_EQ(second.languages(), LocalizationManager::Languages());
    // Each key is compared in each language, so a text lost or altered by escaping is named by its
    // key.
    for (const auto& key : first.keys())
        for (const auto& code : first.languages()) EXPECT_EQ(second.TextOf(key, code), first.TextOf(key, code)) << key;
}

TEST_F(LocalizationExporterTest, FilesAreWrittenOnlyWhenAsked) {
    LocalizationExporter exporter;
    std::string path = (scratch / "out.csv").string();
    // Writing is off until SetWriteFiles turns it on. Until then the call reports false and must
    // not even create an empty file.
    EXPECT_FALSE(exporter.SaveTextToFile("x", path));
    EXPECT_FALSE(std::filesystem::exists(path));
    exporter.SetWriteFiles(true);
    EXPECT_TRUE(exporter.SaveTextToFile("x", path));
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "x");
}

// The tool refuses a table it cannot convert whole: a bad header, dropped
// lines or no keys at all exit non-zero with a message, and the strings file
// that was there stays as it was.
TEST_F(LocalizationExporterTest, TheToolRefusesBadTablesAndLeavesTheOutputAlone) {
    struct Case {
        const char* name;
        std::string table;
        int status;
        const char* message;
    };
    // Header cells become element names in the XML, so one that is not a known code is refused
    // before it can break the document. The cell numbers in messages start at 1 and include KEY,
    // which makes XX cell 3. One short line among good ones is enough to fail.
    const std::vector<Case> cases = {
        {"Good", "KEY\tEN\tRU\nhello\tHello\tПривет\n", 0, nullptr},
        {"ElementNameInjection", "KEY\tEN\tx><evil/><y\nhello\tHello\tBad\n", 1, "is not a language code"},
        {"UnknownCode", "KEY\tEN\tXX\nhello\tHello\tHi\n", 1, "header cell 3 ('XX') is not a language code"},
        {"RepeatedCode", "KEY\tEN\tEN\nhello\tHello\tHi\n", 1, "repeats the language EN"},
        {"NoLanguages", "KEY\nhello\n", 1, "the header names no language"},
        {"AllRowsShort", "KEY\tEN\tRU\nhello\tHello\nbye\tBye\n", 1, "nothing written"},
        {"OneRowDropped", "KEY\tEN\tRU\nhello\tHello\tПривет\nbye\tBye\n", 1, "1 line(s)"},
        {"HeaderOnly", "KEY\tEN\tRU\n", 1, "holds no keys"},
        {"ControlCharacter", "KEY\tEN\tRU\nhello\tHel\x01lo\tBad\n", 1, "a control character XML cannot carry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = WriteScratch("table.tsv", c.table);
        // Written afresh for each case, so the result of the good table cannot pass for the
        // untouched file of a later one.
        const std::string output = WriteScratch("Strings.xml", "previous");
        LogCapture capture;
        EXPECT_EQ(LocalizationExporter::RunTool({"tsv-to-xml", input, output}), c.status);
        std::ifstream in(output);
        std::stringstream written;
        written << in.rdbuf();
        if (c.status == 0) {
            EXPECT_NE(written.str().find("<RU>Привет</RU>"), std::string::npos);
        } else {
            // The old content must survive byte for byte, which means the output may not be opened
            // for writing until the table has passed.
            EXPECT_EQ(written.str(), "previous");
            EXPECT_TRUE(capture.ContainsError(c.message)) << c.message;
        }
    }
}

TEST_F(LocalizationExporterTest, LineEndsInsideTextsSurviveTheXml) {
    LocalizationExporter exporter;
    // The carriage returns sit inside a key and a text, and only the line feeds end lines. XML
    // readers turn a raw carriage return into a line feed, so the writer has to escape it or the
    // key would come back changed.
    ASSERT_TRUE(exporter.CreateContentFromTsv("KEY\tEN\nk\rey\tone\rtwo\n"));
    LocalizationExporter again;
    ASSERT_TRUE(again.CreateContentFromXml(exporter.SaveContentToXML()));
    EXPECT_EQ(again.keys(), exporter.keys());
    EXPECT_EQ(again.TextOf("k\rey", "EN"), "one\rtwo");
}

TEST_F(LocalizationExporterTest, ExtraCellsAreReported) {
    LocalizationExporter exporter;
    LogCapture capture;
    // Two cells are expected. "stray" is a third with content and is reported, while the empty
    // third cell after "Bye" is ignored, hence the single error.
    ASSERT_TRUE(exporter.CreateContentFromTsv("KEY\tEN\nhello\tHello\tstray\nbye\tBye\t\n"));
    EXPECT_TRUE(capture.ContainsError("line 2 has 1 extra cell(s)"));
    EXPECT_EQ(capture.ErrorCount(), 1u) << "empty trailing cells are no news";
    EXPECT_EQ(exporter.TextOf("hello", "EN"), "Hello");
}

}  // namespace
