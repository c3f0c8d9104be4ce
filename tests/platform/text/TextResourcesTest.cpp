#include "platform/core/Log.h"
#include "platform/text/TextResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Pellmoor::Platform;
namespace fs = std::filesystem;

namespace {

class TextResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousRoot = TextResources::Root();
        std::string pattern = (fs::temp_directory_path() / "splashfin-text-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        _root = _dir / "text";
        fs::create_directories(_root / "sub");
        TextResources::SetRoot(_root.string());
    }
    void TearDown() override {
        TextResources::SetRoot(_previousRoot);
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string _previousRoot;
    fs::path _dir;
    fs::path _root;
};

TEST_F(TextResourcesTest, LoadsBytesUnchangedTryingExtensionsInOrder) {
    const std::string table = "id;type;count\r\n1;PlayGames;3\r\n";
    Write(_root / "DailyTasks.csv", table);
    Write(_root / "Strings.xml", "<strings/>");
    Write(_root / "both.txt", "txt wins");
    Write(_root / "both.json", "{}");
    Write(_root / "exact", "no extension");
    Write(_root / "exact.txt", "with extension");
    Write(_root / "sub" / "inner.txt", "nested");
    Write(_root / "empty.txt", "");

    EXPECT_EQ(TextResources::Load("DailyTasks"), table);
    EXPECT_EQ(TextResources::Load("Strings"), "<strings/>");
    EXPECT_EQ(TextResources::Load("both"), "txt wins");
    EXPECT_EQ(TextResources::Load("exact"), "no extension");
    EXPECT_EQ(TextResources::Load("Strings.xml"), "<strings/>");
    EXPECT_EQ(TextResources::Load("sub/inner"), "nested");
    EXPECT_EQ(TextResources::Load("empty"), "");
}

TEST_F(TextResourcesTest, MissingResourceIsLoggedAndEmpty) {
    LogCapture capture;
    EXPECT_EQ(TextResources::Load("Nowhere"), std::nullopt);
    EXPECT_TRUE(capture.ContainsError("Nowhere"));
    // A folder with the name is not a resource.
    EXPECT_EQ(TextResources::Load("sub"), std::nullopt);
}

TEST_F(TextResourcesTest, NamesThatAreReallyPathsAreRejected) {
    Write(_dir / "secret.txt", "outside the root");
    const std::string absolute = (_dir / "secret").string();
    for (const std::string& name : {std::string("../secret"), std::string("sub/../../secret"), absolute,
                                    std::string("..\\secret"), std::string("sub\\inner"), std::string(""),
                                    std::string("a\0b", 3)}) {
        LogCapture capture;
        EXPECT_EQ(TextResources::Load(name), std::nullopt) << name;
        EXPECT_EQ(capture.ErrorCount(), 1u) << name;
        EXPECT_FALSE(TextResources::IsValidName(name)) << name;
    }
    EXPECT_TRUE(TextResources::IsValidName("sub/inner"));
}

} // namespace
