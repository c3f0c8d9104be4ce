#include <gtest/gtest.h>

#include <filesystem>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

TEST(CommandLine, ParsesTheProgramOptions) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "30", "--seed", "7", "--window", "720x1280",
                                    "--data-dir", "/tmp/x", "--lang", "ja", "--matches", "3", "--autoplay"},
                                   c, error))
        << error;
    EXPECT_TRUE(c.headless);
    EXPECT_TRUE(c.autoplay);
    EXPECT_EQ(c.frames, 30);
    EXPECT_EQ(c.seed, 7u);
    EXPECT_EQ(c.windowWidth, 720);
    EXPECT_EQ(c.windowHeight, 1280);
    EXPECT_EQ(c.dataDir, "/tmp/x");
    EXPECT_EQ(c.lang, "ja");
    EXPECT_EQ(c.matches, 3);
}

TEST(CommandLine, RejectsMalformedArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-1"}, {"--frames", "ten"}, {"--window", "540"}, {"--window", "0x0"},
        {"--seed", "x"}, {"--matches", "0"}, {"--data-dir", ""}, {"--what"}};
    for (const auto& args : bad) {
        CommandLine c;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, c, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(Application, HeadlessRunGoesFromLaunchToMainScene) {
    auto dir = std::filesystem::temp_directory_path() / ("sf-app-" + std::to_string(::getpid()));
    std::vector<std::string> loaded;
    SceneManager::ClearListeners();
    SceneManager::AddSceneLoadedListener([&](Scene* s) { loaded.push_back(s->name()); });
    Engine::Get().Reset();
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "5", "--data-dir", dir.string()}, c, error));
    Application app(c);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(loaded, (std::vector<std::string>{"ApplicationLaunch", "Main"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "profile.db"));
    SceneManager::ClearListeners();
    Engine::Get().Reset();
    std::filesystem::remove_all(dir);
}
