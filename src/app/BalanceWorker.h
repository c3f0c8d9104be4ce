#pragma once
#include "app/AutoplayDirector.h"
#include "app/BalanceTable.h"
#include "app/CommandLine.h"

namespace Pellmoor::Splashfin {

// One seed of a balance report, in a process of its own: a fresh profile in
// a temporary data directory, the seeded game played headless through the
// real screen flow for the asked number of matches, and one matches.csv line
// per match written to the report's pipe (file descriptor kRowsFd) as soon
// as the match is paid, so the report can show its progress. A process per
// seed keeps every seed's run independent of the others and of how many run
// at once: the engine's state is global, and a crash loses one seed only.
class BalanceWorker {
public:
    static constexpr int kRowsFd = 3;

    // Runs the seed; returns the process exit status.
    static int Run(const CommandLine& options);

    static BalanceTable::MatchRow ToRow(unsigned long long seed, const AutoplayDirector::MatchSummary& m);
};

}  // namespace Pellmoor::Splashfin
