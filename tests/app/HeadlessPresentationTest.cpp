#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Application.h"
#include "app/AutoplayDirector.h"
#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Presentation.h"
#include "platform/storage/SqliteKeyValueStore.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// The per-match lines of a seeded headless run from a fresh profile (at
// `level` when above 0), with the presentation work skipped or forced on.
std::vector<std::string> PlayedLines(int matches, int seed, int level, bool forced) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("sf-presentation-" + std::to_string(::getpid()) + (forced ? "-shown" : "-skipped"));
    std::filesystem::remove_all(dir);
    if (level > 0) {
        std::filesystem::create_directories(dir);
        auto store = SqliteKeyValueStore::Open((dir / "profile.db").string());
        EXPECT_TRUE(store);
        if (store) {
            store->SetInt("current_win", level);
            store->Save();
        }
    }
    CommandLine options;
    std::string error;
    EXPECT_TRUE(CommandLine::Parse({"--headless", "--autoplay", "--matches", std::to_string(matches), "--seed",
                                    std::to_string(seed), "--data-dir", dir.string()},
                                   options, error))
        << error;
    LogCapture quiet;
    Engine::Get().Reset();
    Presentation::SetForced(forced);
    std::vector<std::string> lines;
    {
        Application app(options);
        app.SetPrintReports(false);
        EXPECT_EQ(app.Run(), 0);
        for (const auto& m : app.AutoplaySummaries()) lines.push_back(AutoplayDirector::Describe(m));
    }
    Presentation::SetForced(false);
    Engine::Get().Reset();
    std::filesystem::remove_all(dir);
    return lines;
}

}  // namespace

// What a headless run skips (UI layout, markers, particles, trails,
// animators, cosmetic spins, the silent sound's moving gains) is never read
// by the game: the same seed plays
// the same matches, line for line, as a run that does all of it as if every
// frame were drawn. One run from the first level, one at the level with the
// most ducks.
TEST(HeadlessPresentation, SkippingItPlaysTheSameMatchesAsDrawingThem) {
    struct Case {
        int matches, seed, level;
    };
    for (const Case& c : {Case{3, 3, 0}, Case{2, 11, 28}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", level " + std::to_string(c.level));
        const std::vector<std::string> skipped = PlayedLines(c.matches, c.seed, c.level, false);
        const std::vector<std::string> shown = PlayedLines(c.matches, c.seed, c.level, true);
        ASSERT_EQ(skipped.size(), static_cast<size_t>(c.matches));
        EXPECT_EQ(skipped, shown);
    }
}
