#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "app/BalanceTable.h"

namespace Pellmoor::Splashfin {

// The balance report: plays every seed of a range in worker processes (the
// program itself started with --balance-worker, a few at a time), gathers
// their match lines and writes matches.csv, levels.csv and report.html into
// the report's directory. Rows are written in seed order, whatever order the
// workers finish in, so the same arguments give the same matches.csv for
// any number of jobs. A worker that fails costs its seed only: the seed is
// named on standard error and in the page, and the rest is still written.
class BalanceReport {
public:
    struct Options {
        std::string directory;
        unsigned long long firstSeed = 1;
        unsigned long long lastSeed = 20;
        int matches = 20;    // per seed
        int jobs = 0;        // 0: one per core
        std::string program; // started as: program --balance-worker SEED --matches N
    };

    // A seed whose worker did not deliver all of its matches.
    struct FailedSeed {
        unsigned long long seed = 0;
        std::string reason;
    };

    explicit BalanceReport(Options options);

    // Plays and writes everything; returns the exit status: 0 when every
    // seed was played, 1 when a seed failed (the report is still written) or
    // nothing could be written.
    int Run();

    const std::vector<BalanceTable::MatchRow>& Rows() const { return _rows; }
    const std::vector<FailedSeed>& Failed() const { return _failed; }

    // Where the report goes (progress on the terminal; summary).
    void SetStreams(std::FILE* progress, std::FILE* summary) {
        _progress = progress;
        _summaryOut = summary;
    }

private:
    bool PrepareDirectory();
    bool PlaySeeds();
    bool WriteFiles(double wallSeconds);
    void ShowProgress(size_t seedsDone, size_t matchesDone, double elapsed, bool final);
    void PrintSummary(double wallSeconds);

    Options _options;
    std::vector<BalanceTable::MatchRow> _rows;
    std::vector<FailedSeed> _failed;
    std::FILE* _progress = stderr;
    std::FILE* _summaryOut = stdout;
    bool _progressIsTerminal = false;
    double _lastProgress = -1;
};

}  // namespace Pellmoor::Splashfin
