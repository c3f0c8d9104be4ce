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
    EXPECT_EQ(exporter.languages(), (std::vector<std::string>{"EN", "DE", "FR"}));
    EXPECT_EQ(exporter.SaveContentToCSV(),
              "KEY;EN;DE;FR\n"
              "b;Bee;Biene;\n"
              "a;\"Ant; small\";;Fourmi");
}

TEST_F(LocalizationExporterTest, ADuplicatedXmlKeyStopsTheImport) {
    LocalizationExporter exporter;
    LogCapture capture;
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
    ASSERT_TRUE(exporter.CreateContentFromTsv("KEY\tEN \tRU\r\n"
                                              "hello\tHello\tПривет\r\n"
                                              "\r\n"
                                              "   \n"
                                              "short\tOnly English\n"
                                              "alone\n"
                                              "amp\tSalt & pepper <b>\tСоль\n"
                                              "hello\tAgain\tСнова\n"));
    EXPECT_EQ(exporter.languages(), (std::vector<std::string>{"EN", "RU"}));
    EXPECT_EQ(exporter.keys(), (std::vector<std::string>{"hello", "amp"}));
    EXPECT_EQ(exporter.TextOf("hello", "RU"), "Привет");
    EXPECT_TRUE(capture.ContainsError("line 5 has 2 cells, 3 needed"));
    EXPECT_TRUE(capture.ContainsError("line 6 has 1 cells, 3 needed"));
    EXPECT_TRUE(capture.ContainsError("TextKey duplicate! hello (line 8)"));

    std::string xml = exporter.SaveContentToXML();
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
    EXPECT_EQ(second.languages(), LocalizationManager::Languages());
    for (const auto& key : first.keys())
        for (const auto& code : first.languages()) EXPECT_EQ(second.TextOf(key, code), first.TextOf(key, code)) << key;
}

TEST_F(LocalizationExporterTest, FilesAreWrittenOnlyWhenAsked) {
    LocalizationExporter exporter;
    std::string path = (scratch / "out.csv").string();
    EXPECT_FALSE(exporter.SaveTextToFile("x", path));
    EXPECT_FALSE(std::filesystem::exists(path));
    exporter.SetWriteFiles(true);
    EXPECT_TRUE(exporter.SaveTextToFile("x", path));
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "x");
}

}  // namespace
