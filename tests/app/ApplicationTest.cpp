#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>

#include "app/Application.h"
#include "platform/core/PhaseTimes.h"
#include "platform/core/Log.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "app/CommandLine.h"
#include "app/WindowPlacement.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

TEST(CommandLine, ParsesTheProgramOptions) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "30", "--seed", "7", "--window", "720x1280",
                                    "--data-dir", "/tmp/x", "--lang", "ja", "--matches", "3", "--autoplay",
                                    "--verbose", "--version", "--timings"},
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
    EXPECT_TRUE(c.verbose);
    EXPECT_TRUE(c.version);
    EXPECT_TRUE(c.timings);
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

// Runs that could never end are refused up front with a message naming the
// missing option; the ones that end by themselves pass.
TEST(CommandLine, RefusesRunsThatNothingWouldEnd) {
    struct Case {
        std::vector<std::string> args;
        std::string missing;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {{"--matches", "1"}, "--autoplay"},
        {{"--headless", "--matches", "1"}, "--autoplay"},
        {{"--headless"}, "--frames"},
        {{"--headless", "--autoplay"}, "--frames"},
        {{"--headless", "--frames", "10"}, ""},
        {{"--headless", "--autoplay", "--matches", "1"}, ""},
        {{"--autoplay"}, ""},
        {{"--headless", "--help"}, ""},
    };
    for (const Case& k : cases) {
        CommandLine c;
        std::string error;
        bool ok = CommandLine::Parse(k.args, c, error);
        EXPECT_EQ(ok, k.missing.empty()) << k.args.back() << ": " << error;
        if (!k.missing.empty()) {
            EXPECT_NE(error.find(k.missing), std::string::npos) << error;
        }
    }
    EXPECT_NE(CommandLine::Usage().find("needs --autoplay"), std::string::npos);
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

// --timings reports once, when the lobby first takes input, every phase it
// measured and the peak memory, on standard output.
TEST(Application, TimingsReportTheStartOnceTheLobbyTakesInput) {
    auto dir = std::filesystem::temp_directory_path() / ("sf-timings-" + std::to_string(::getpid()));
    SceneManager::ClearListeners();
    Engine::Get().Reset();
    PhaseTimes::Reset();
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "5", "--timings", "--data-dir", dir.string()}, c, error));
    testing::internal::CaptureStdout();
    Application app(c);
    EXPECT_EQ(app.Run(), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    for (const char* line : {"timings: process start", "timings: content load", "timings: first frame",
                             "timings: first interactive lobby frame", "timings: peak resident memory"}) {
        EXPECT_EQ(out.find(line), out.rfind(line)) << line << " twice in:\n" << out;
        EXPECT_NE(out.find(line), std::string::npos) << line << " missing from:\n" << out;
    }
    EXPECT_GT(PhaseTimes::Get("content load"), 0.0);
    EXPECT_GT(PhaseTimes::PeakResidentKiB(), 0);
    SceneManager::ClearListeners();
    Engine::Get().Reset();
    std::filesystem::remove_all(dir);
}

// An unknown --lang and a broken template are each said once for the whole
// run, however many matches ask for them.
TEST(Application, AnUnknownLanguageAndABrokenTemplateAreEachReportedOnce) {
    namespace fs = std::filesystem;
    const auto root = fs::temp_directory_path() / ("sf-broken-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(SPLASHFIN_ASSET_DIR, root / "assets", fs::copy_options::recursive);
    {
        const auto toy = root / "assets" / "prefabs" / "toys" / "ToyBall.json";
        std::ifstream in(toy);
        std::stringstream text;
        text << in.rdbuf();
        std::string broken = text.str();
        broken.insert(broken.find('{') + 1, " \"bogus\": 1e999, ");
        std::ofstream(toy, std::ios::trunc) << broken;
    }
    setenv("SPLASHFIN_ASSETS", (root / "assets").c_str(), 1);
    Engine::Get().Reset();
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--autoplay", "--matches", "2", "--seed", "3", "--lang", "xx",
                                    "--data-dir", (root / "data").string()},
                                   c, error));
    LogCapture log;
    {
        Application app(c);
        app.SetPrintReports(false);
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.AutoplaySummaries().size(), 2u);
    }
    unsetenv("SPLASHFIN_ASSETS");
    size_t language = 0, toy = 0;
    for (const auto& e : log.Entries()) {
        language += e.text.find("unknown language") != std::string::npos;
        toy += e.text.find("ToyBall.json: not valid content") != std::string::npos;
    }
    EXPECT_EQ(language, 1u);
    EXPECT_EQ(toy, 1u);
    Engine::Get().Reset();
    fs::remove_all(root);
}

// Asking for a screenshot does not cut the run short: the autoplay plays every
// match it was asked for.
TEST(Application, AScreenshotWaitsForTheEndOfTheRun) {
    auto dir = std::filesystem::temp_directory_path() / ("sf-shot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Engine::Get().Reset();
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--autoplay", "--matches", "1", "--seed", "5", "--data-dir",
                                    dir.string(), "--screenshot", (dir / "end.png").string()},
                                   c, error));
    LogCapture log;
    Application app(c);
    app.SetPrintReports(false);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.AutoplaySummaries().size(), 1u);
    // Headless, the picture cannot be drawn; that is said once, at the end.
    size_t said = 0;
    for (const auto& e : log.Entries()) said += e.text.find("screenshot:") != std::string::npos;
    EXPECT_EQ(said, 1u);
    Engine::Get().Reset();
    std::filesystem::remove_all(dir);
}

// A file-size limit (ulimit -f) must not kill the game: the save fails with a
// message and play goes on.
TEST(ApplicationDeathTest, AFileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
    auto dir = std::filesystem::temp_directory_path() / ("sf-fsize-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto playThenSaveTooMuch = [&dir] {
        Engine::Get().Reset();
        CommandLine c;
        std::string error;
        CommandLine::Parse({"--headless", "--frames", "2", "--data-dir", dir.string()}, c, error);
        Application app(c);
        app.SetPrintReports(false);
        app.Run();
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        auto store = SqliteKeyValueStore::Open((dir / "big.db").string());
        store->SetString("big", std::string(1 << 20, 'x'));
        std::exit(store->Save() ? 1 : 0);
    };
    EXPECT_EXIT(playThenSaveTooMuch(),
        ::testing::ExitedWithCode(0), "save failed");
    std::filesystem::remove_all(dir);
}

namespace {
std::filesystem::path FreshDataDir(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() / ("sf-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

std::vector<AutoplayDirector::MatchSummary> Autoplay(const std::filesystem::path& dir, int matches, int seed,
                                                     LogCapture& log) {
    Engine::Get().Reset();
    CommandLine c;
    std::string error;
    EXPECT_TRUE(CommandLine::Parse({"--headless", "--autoplay", "--matches", std::to_string(matches), "--seed",
                                    std::to_string(seed), "--data-dir", dir.string()},
                                   c, error))
        << error;
    Application app(c);
    app.SetPrintReports(false);
    EXPECT_EQ(app.Run(), 0);
    Engine::Get().Reset();
    (void)log;
    return app.AutoplaySummaries();
}
}  // namespace

// Twenty seeded matches through the whole flow: every one ends one of the
// three ways, none logs an error, and the profile carries over runs.
TEST(Autoplay, SeededMatchesPlayThroughWithoutErrors) {
    auto dir = FreshDataDir("autoplay");
    LogCapture log;
    auto first = Autoplay(dir, 20, 5, log);
    ASSERT_EQ(first.size(), 20u);
    int endings[3] = {0, 0, 0};
    for (const auto& m : first) {
        endings[int(m.ending)]++;
        EXPECT_GE(m.place, 1) << AutoplayDirector::Describe(m);
        EXPECT_GT(m.seconds, 0.0f) << AutoplayDirector::Describe(m);
        EXPECT_LE(m.seconds, 125.0f) << AutoplayDirector::Describe(m);
        EXPECT_FALSE(m.level.empty());
    }
    EXPECT_GT(endings[0], 0) << "no knock-outs";
    EXPECT_GT(endings[1], 0) << "no last kills";
    EXPECT_GT(endings[2], 0) << "no time-outs";
    // From level 3 on the lobby deals daily tasks; the automatic player
    // claims the finished ones through the tasks screen after a match.
    int taskCoins = 0;
    for (const auto& m : first) taskCoins += m.taskRewards;
    EXPECT_GT(taskCoins, 0) << "no daily task was claimed in twenty matches";
    for (const auto& e : log.Entries())
        if (e.level == Log::Level::Error) ADD_FAILURE() << "error logged: " << e.text;

    // The profile was settled after every match and carries over: a second
    // run goes on from the stored level and coins.
    auto storedInt = [&](const char* key) {
        auto store = SqliteKeyValueStore::Open((dir / "profile.db").string());
        return store ? store->GetInt(key, -1) : -1;
    };
    const int level = storedInt("current_lvl");
    const int coins = storedInt("coins");
    EXPECT_GE(level, 20);
    EXPECT_GT(coins, 0);

    // The lobby was played as well: upgrades were bought between matches,
    // each line shows the levels in play, and they never fall.
    auto storedLevels = [&] {
        std::vector<int> levels;
        for (int i = 0; i < 4; ++i) levels.push_back(storedInt(("upgrades_lvl_" + std::to_string(i)).c_str()));
        return levels;
    };
    const std::vector<int> levels = storedLevels();
    int bought = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].upgrades.size(), 4u);
        EXPECT_NE(AutoplayDirector::Describe(first[i]).find(", upgrades "), std::string::npos);
        for (size_t t = 0; t < 4; ++t) {
            EXPECT_LE(first[i].upgrades[t], levels[t]);
            if (i > 0) {
                EXPECT_GE(first[i].upgrades[t], first[i - 1].upgrades[t]);
            }
        }
    }
    for (int l : levels) bought += l - 1;
    // The skins shop takes its share of the same coins, so one upgrade is
    // what twenty matches are sure to buy.
    EXPECT_GE(bought, 1) << "twenty matches pay for an upgrade";

    LogCapture again;
    auto second = Autoplay(dir, 1, 6, again);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(storedInt("current_lvl"), level + 1);
    EXPECT_GE(storedLevels(), levels);
    if (storedLevels() == levels) {
        EXPECT_GE(storedInt("coins"), coins) << "nothing bought, nothing spent";
    }
    std::filesystem::remove_all(dir);
}

// A remembered window place is only taken when it makes sense: a size out of
// the command line's range or missing is no size, and without a size there is
// no position either.
TEST(WindowPlacement, StoredValuesAreCheckedBeforeUse) {
    struct Case {
        int width, height, x, y, fullscreen;
        bool hasSize, hasPosition, isFullscreen;
    };
    const Case cases[] = {
        {720, 1280, 100, 50, 0, true, true, false},
        {720, 1280, -300, 50, 1, true, true, true},
        {10, 1280, 100, 50, 0, false, false, false},
        {720, 99999, 100, 50, 0, false, false, false},
        {720, 1280, 2000000, 50, 7, true, false, false},
    };
    for (const Case& c : cases) {
        MemoryKeyValueStore store;
        store.SetInt("window_width", c.width);
        store.SetInt("window_height", c.height);
        store.SetInt("window_x", c.x);
        store.SetInt("window_y", c.y);
        store.SetInt("window_fullscreen", c.fullscreen);
        const WindowPlacement::Placement p = WindowPlacement::Read(store);
        EXPECT_EQ(p.hasSize, c.hasSize) << c.width << "x" << c.height;
        EXPECT_EQ(p.hasPosition, c.hasPosition) << c.x;
        EXPECT_EQ(p.fullscreen, c.isFullscreen) << c.fullscreen;
    }
    MemoryKeyValueStore empty;
    EXPECT_FALSE(WindowPlacement::Read(empty).hasSize);
    EXPECT_FALSE(WindowPlacement::Read(empty).hasPosition);
}

// An empty or relative XDG_DATA_HOME is ignored (the profile would otherwise
// go under "/" or wherever the game was started); an absolute one is used.
TEST(Application, DataDirIgnoresAnEmptyOrRelativeXdgDataHome) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    const std::string saved = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const bool wasSet = std::getenv("XDG_DATA_HOME") != nullptr;
    for (const char* value : {"", "relative/share"}) {
        setenv("XDG_DATA_HOME", value, 1);
        const std::string dir = Application::ResolveDataDir("");
        EXPECT_EQ(dir.rfind(std::string(home) + "/.local/share/", 0), 0u) << "'" << value << "' gave " << dir;
    }
    const auto absolute = std::filesystem::temp_directory_path() / "splashfin-xdg-test";
    setenv("XDG_DATA_HOME", absolute.c_str(), 1);
    EXPECT_EQ(Application::ResolveDataDir("").rfind(absolute.string(), 0), 0u);
    std::filesystem::remove_all(absolute);
    if (wasSet) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Application::ResolveDataDir("/some/where"), "/some/where");
}
