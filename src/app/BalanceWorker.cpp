/*
 * Plays one seed through an Application set up from a freshly built command line and streams a row
 * to the pipe from the match observer. Run then checks that the rows written match the number
 * asked for, removes the temporary profile and turns the outcome into an exit status.
 */
#include "app/BalanceWorker.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Application.h"
#include "platform/core/Log.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
constexpr int kDefaultMatches = 20;

// A pipe may take only part of the text, so the rest is sent in further writes. A write
// interrupted by a signal is retried; other errors end the attempt.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}
}  // namespace

BalanceTable::MatchRow BalanceWorker::ToRow(unsigned long long seed, const AutoplayDirector::MatchSummary& m) {
    BalanceTable::MatchRow r;
    r.seed = seed;
    r.match = m.number;
    r.level = m.levelNumber;
    r.arena = m.level;
    r.ducks = m.ducks;
    r.toys = m.toys;
    r.place = m.place;
    r.power = m.power;
    r.kills = m.kills;
    // The cast goes by number, so the director's endings must keep the same values as
    // BalanceTable::Ending.
    r.ending = static_cast<BalanceTable::Ending>(static_cast<int>(m.ending));
    r.seconds = m.seconds;
    r.coins = m.coinsEarned;
    r.upgrades = m.upgrades;
    r.coinsHeld = m.coinsHeld;
    return r;
}

// Returns 2 without a seed, 1 when the directory, the pipe or the match count fails, and otherwise
// what the application returned.
int BalanceWorker::Run(const CommandLine& options) {
    if (!options.balanceWorker) return 2;
    const unsigned long long seed = *options.balanceWorker;
    // Only errors reach the worker's log; the plain lines of a long run
    // would only bury them.
    Log::SetConsoleInfo(false);

    // mkdtemp replaces the X characters in place, so this must be a writable array.
    char pattern[] = "/tmp/splashfin-balance-XXXXXX";
    if (!::mkdtemp(pattern)) {
        Log::Error("balance worker: no temporary profile directory could be made");
        return 1;
    }
    const std::string dataDir = pattern;

    CommandLine play;
    play.headless = true;
    play.autoplay = true;
    play.matches = options.matches > 0 ? options.matches : kDefaultMatches;
    play.seed = seed;
    play.dataDir = dataDir;
    // A stuck match must not hang the report: far more frames than the
    // matches can take (about 8,000 each at 60 frames a second) end the run,
    // and the seed is reported as failed.
    play.frames = 30000LL * play.matches;

    int status = 0;
    int written = 0;
    {
        // The inner scope destroys the application before its data directory is deleted below.
        Application app(play);
        app.SetPrintReports(false);
        app.SetMatchObserver([&](const AutoplayDirector::MatchSummary& m) {
            // After a failed write the remaining matches are ignored, and the failure keeps
            // precedence over the status of app.Run.
            if (status != 0) return;
            if (!WriteAll(kRowsFd, BalanceTable::MatchLine(ToRow(seed, m)) + "\n")) {
                Log::Error("balance worker: the report's pipe is closed");
                status = 1;
                return;
            }
            ++written;
        });
        const int run = app.Run();
        if (status == 0) status = run;
    }
    // Catches a run that ended normally but too early, such as one that hit the frame limit:
    // 600,000 frames for 20 matches.
    if (status == 0 && written != play.matches) {
        Log::Error("balance worker: seed " + std::to_string(seed) + " ended after " + std::to_string(written) +
                   " of " + std::to_string(play.matches) + " matches");
        status = 1;
    }
    // The error_code overload does not report a failed removal by throwing, so leftover files do
    // not change the result.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return status;
}

}  // namespace Pellmoor::Splashfin
