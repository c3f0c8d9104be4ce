#pragma once
#include <functional>
#include <memory>
#include <string>

#include <vector>

#include "app/AutoplayDirector.h"
#include "app/CommandLine.h"

namespace Pellmoor::Platform {
class KeyValueStore;
}

namespace Pellmoor::Splashfin {

// The program: sets up the engine and the game's services from the command
// line, opens the launch scene and runs the frame loop.
class Application {
public:
    explicit Application(CommandLine options);
    ~Application();
    // Runs until the window closes or the frame limit is reached; returns
    // the process exit status.
    int Run();

    // Tools and benchmarks turn the printed reports (level set-up, match
    // lines) off; on by default.
    void SetPrintReports(bool value) { _printReports = value; }
    // Handed to the autoplay: told about every match once it is paid.
    void SetMatchObserver(std::function<void(const AutoplayDirector::MatchSummary&)> observer) {
        _matchObserver = std::move(observer);
    }
    // What the autoplay played in the last Run.
    const std::vector<AutoplayDirector::MatchSummary>& AutoplaySummaries() const { return _summaries; }

    // Where the profile lives: --data-dir, else the user's data directory.
    static std::string ResolveDataDir(const std::string& requested);
    // Makes every engine and game type known by name to the content.
    static void RegisterTypes();
    // Puts the engine systems into the frame loop; returns whether a window
    // is open.
    static bool InstallSystems(bool headless, int width, int height);

private:
    bool SetUp();
    void TearDown();

    CommandLine _options;
    std::shared_ptr<Platform::KeyValueStore> _store;
    bool _setUp = false;
    bool _printReports = true;
    std::vector<AutoplayDirector::MatchSummary> _summaries;
    std::function<void(const AutoplayDirector::MatchSummary&)> _matchObserver;
};

}  // namespace Pellmoor::Splashfin
