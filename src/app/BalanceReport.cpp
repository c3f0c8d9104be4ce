/*
 * Runs a pool of worker processes, one per seed, and turns the match lines they send through pipes
 * into three report files and a printed summary. Run checks the range and the directory first,
 * then plays, writes and sums up in that order, because the later steps read the rows and failures
 * that PlaySeeds leaves behind. One thread does it all: a poll loop reads the pipes, reaps workers
 * that have ended and starts new ones in their place. A seed's rows are kept only if its worker
 * exited cleanly and delivered exactly the expected number of good lines.
 */
#include "app/BalanceReport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "app/BalanceReportPage.h"
#include "app/BalanceWorker.h"

extern char** environ;

namespace Pellmoor::Splashfin {

namespace fs = std::filesystem;

namespace {
// Seconds on the steady clock, which setting the system time does not move; only differences
// between two calls mean anything.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Rounds to whole seconds before choosing the units, so 59.6 becomes 60 and prints as "1m00s".
// From an hour on the seconds are dropped: 3725 gives "1h2m". A negative time counts as 0.
std::string Duration(double seconds) {
    const long long s = static_cast<long long>(std::max(0.0, seconds) + 0.5);
    if (s >= 3600) return std::to_string(s / 3600) + "h" + std::to_string(s / 60 % 60) + "m";
    if (s >= 60) return std::to_string(s / 60) + "m" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60) + "s";
    return std::to_string(s) + "s";
}

// One running worker: its process, the read end of its pipe, what it sent.
struct Worker {
    pid_t pid = -1;
    // Open from a successful StartWorker until PlaySeeds closes it after the worker has ended.
    int fd = -1;
    unsigned long long seed = 0;
    std::string pending;  // a line not finished yet
    std::vector<BalanceTable::MatchRow> rows;
    std::string problem;  // a malformed line, if one came
    std::string logPath;
};

std::string WorkerLogPath(const std::string& dir, unsigned long long seed) {
    return (fs::path(dir) / ("seed-" + std::to_string(seed) + ".log")).string();
}

// Starts `program --balance-worker SEED --matches N` with its rows pipe on
// BalanceWorker::kRowsFd, standard output dropped and standard error in a
// log file beside the report (kept only when the seed fails).
bool StartWorker(const BalanceReport::Options& o, unsigned long long seed, Worker& w, std::string& error) {
    int fds[2];
    // Close-on-exec on both ends keeps this pipe out of the workers started later. If another
    // worker held the write end too, end of file would not come until that one had exited as well.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("no pipe for a worker: ") + std::strerror(errno);
        return false;
    }
    // dup2 onto the same number would keep close-on-exec set: move the
    // write end off the rows descriptor first.
    if (fds[1] == BalanceWorker::kRowsFd) {
        int moved = ::fcntl(fds[1], F_DUPFD_CLOEXEC, BalanceWorker::kRowsFd + 1);
        ::close(fds[1]);
        fds[1] = moved;
    }
    w.seed = seed;
    w.logPath = WorkerLogPath(o.directory, seed);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these actions out in the order they are added. The pipe is copied first,
    // while its descriptor is still the pipe, and only then are descriptors 0 to 2 replaced. The
    // copy made by dup2 has no close-on-exec flag, so it is the one the worker keeps.
    posix_spawn_file_actions_adddup2(&actions, fds[1], BalanceWorker::kRowsFd);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, w.logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // These strings must outlive the spawn call, because argv holds bare pointers into them.
    const std::string seedText = std::to_string(seed);
    const std::string matchesText = std::to_string(o.matches);
    std::vector<char*> argv = {const_cast<char*>(o.program.c_str()), const_cast<char*>("--balance-worker"),
                               const_cast<char*>(seedText.c_str()), const_cast<char*>("--matches"),
                               const_cast<char*>(matchesText.c_str()), nullptr};
    pid_t pid = -1;
    // The path is used as given, with no search through PATH. An error comes back as the return
    // value, not in errno, hence strerror(rc) below.
    const int rc = ::posix_spawn(&pid, o.program.c_str(), &actions, nullptr, argv.data(), environ);
    // After the spawn the parent has to give up its own write end, whether or not the worker
    // started; while it stays open, read would never report end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        error = "the worker program '" + o.program + "' could not be started: " + std::strerror(rc);
        return false;
    }
    w.pid = pid;
    w.fd = fds[0];
    return true;
}

std::string ExitText(int status) {
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        // strsignal may give null, in which case the number stands alone.
        const char* name = ::strsignal(sig);
        return "was killed by signal " + std::to_string(sig) + (name ? std::string(" (") + name + ")" : "");
    }
    return "ended with status " + std::to_string(status);
}

// Cuts the received bytes into lines and keeps an unfinished tail for the next call, since a read
// can end anywhere. If "ab\ncd" comes in, "ab" is parsed and "cd" waits in pending. A tail that
// never gets its newline is never parsed, so its match is missing from the count that PlaySeeds
// checks.
void TakeLines(Worker& w, const char* data, size_t size) {
    w.pending.append(data, size);
    size_t start = 0;
    for (size_t nl; (nl = w.pending.find('\n', start)) != std::string::npos; start = nl + 1) {
        const std::string line = w.pending.substr(start, nl - start);
        BalanceTable::MatchRow row;
        // A well-formed line for another seed is refused as well. Only the first bad line is
        // remembered, cut to 80 characters, but one is enough to fail the whole seed.
        if (BalanceTable::ParseMatchLine(line, row) && row.seed == w.seed)
            w.rows.push_back(std::move(row));
        else if (w.problem.empty())
            w.problem = "sent a line that is not a match: '" + line.substr(0, 80) + "'";
    }
    w.pending.erase(0, start);
}
}  // namespace

BalanceReport::BalanceReport(Options options) : _options(std::move(options)) {
    if (_options.matches < 1) _options.matches = 20;
    // hardware_concurrency may return 0 when the count is unknown; at least one job is needed or
    // no worker would be started.
    if (_options.jobs < 1) _options.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    _progressIsTerminal = ::isatty(::fileno(_progress)) != 0;
}

int BalanceReport::Run() {
    // Asked again here because SetStreams may have changed the stream since the constructor, or
    // set it to null for no progress at all.
    _progressIsTerminal = _progress && ::isatty(::fileno(_progress)) != 0;
    if (_options.lastSeed < _options.firstSeed) {
        std::fprintf(stderr, "balance report: the seed range %llu..%llu is empty\n", _options.firstSeed,
                     _options.lastSeed);
        return 1;
    }
    if (!PrepareDirectory()) return 1;
    // The measured time covers the playing alone, not the directory check or the writing.
    const double start = Now();
    if (!PlaySeeds()) return 1;
    const double wall = Now() - start;
    if (!WriteFiles(wall)) return 1;
    PrintSummary(wall);
    // Failed seeds do not stop the files from being written, but they still make the exit status
    // 1.
    return _failed.empty() ? 0 : 1;
}

// Checked before anything is played: a report that cannot be written is
// not worth an hour of simulation.
bool BalanceReport::PrepareDirectory() {
    std::error_code ec;
    fs::create_directories(_options.directory, ec);
    // A directory that exists already is no error, so a report can be written again into the same
    // place.
    if (ec || !fs::is_directory(_options.directory)) {
        std::fprintf(stderr, "balance report: the directory '%s' cannot be made: %s\n", _options.directory.c_str(),
                     ec ? ec.message().c_str() : "a file of that name is in the way");
        return false;
    }
    const fs::path probe = fs::path(_options.directory) / ".write-check";
    {
        std::ofstream out(probe);
        out << "x";
        // A failed open is caught here too, since writing to a stream that did not open puts it in
        // a bad state. The block around the stream closes the file before it is removed.
        if (!out.good()) {
            std::fprintf(stderr, "balance report: the directory '%s' cannot be written\n", _options.directory.c_str());
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}

bool BalanceReport::PlaySeeds() {
    // A worker that dies must not take the report with it, nor must a write
    // to a pipe nobody reads.
    ::signal(SIGPIPE, SIG_IGN);
    // Both ends of the range count: 1..20 is 20 seeds.
    const unsigned long long total = _options.lastSeed - _options.firstSeed + 1;
    unsigned long long next = _options.firstSeed;
    std::map<unsigned long long, std::vector<BalanceTable::MatchRow>> done;
    std::vector<Worker> running;
    size_t seedsDone = 0, matchesDone = 0;
    const double start = Now();
    bool launchBroken = false;

    // Reaps a worker whose pipe has closed, then decides whether its seed counts. The wait blocks
    // until the process is gone and is repeated if a signal interrupts it. The caller removes the
    // worker from the running list afterwards.
    auto finish = [&](Worker& w) {
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        ::close(w.fd);
        std::string reason;
        // The exit status is looked at first, because a crash usually explains the missing rows: a
        // worker killed after 7 of 20 matches is reported as killed, not as short of rows.
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            reason = "the worker " + ExitText(status);
        else if (!w.problem.empty())
            reason = "the worker " + w.problem;
        else if (int(w.rows.size()) != _options.matches)
            reason = "the worker sent " + std::to_string(w.rows.size()) + " of " + std::to_string(_options.matches) +
                     " matches";
        std::error_code ec;
        if (reason.empty()) {
            fs::remove(w.logPath, ec);
            done[w.seed] = std::move(w.rows);
        } else {
            reason += " (its log: " + w.logPath + ")";
            _failed.push_back({w.seed, reason});
            // Ends the progress line being redrawn, so that the message starts on a line of its
            // own. Resetting _lastProgress below makes the next progress line appear without the
            // usual delay.
            if (_progressIsTerminal) std::fputc('\n', _progress);
            std::fprintf(stderr, "balance report: seed %llu failed: %s; its matches are left out\n", w.seed,
                         reason.c_str());
            _lastProgress = -1;
        }
        ++seedsDone;
    };

    while (seedsDone < total) {
        // Fills the free places up to the job limit. After one failed start no other is tried, but
        // workers already running are still read to their end.
        while (!launchBroken && int(running.size()) < _options.jobs && next <= _options.lastSeed) {
            Worker w;
            std::string error;
            if (!StartWorker(_options, next, w, error)) {
                std::fprintf(stderr, "balance report: %s\n", error.c_str());
                launchBroken = true;
                break;
            }
            ++next;
            running.push_back(std::move(w));
        }
        // With seeds 1 to 20, if seed 3 cannot be started, 1 and 2 play to their end and then 3 to
        // 20 are recorded here. next still stands at the seed that failed, as it is advanced only
        // after a start that worked.
        if (running.empty()) {
            // Nothing could be started: the seeds left are failures too.
            for (; next <= _options.lastSeed; ++next, ++seedsDone)
                _failed.push_back({next, "no worker could be started"});
            break;
        }
        std::vector<pollfd> fds;
        for (const Worker& w : running) fds.push_back({w.fd, POLLIN, 0});
        // Waits at most 250 ms, so the progress is refreshed even while no worker sends anything.
        // When a signal interrupts the wait, revents keep the 0 they were set to and the pass
        // below reads nothing.
        int ready = ::poll(fds.data(), fds.size(), 250);
        if (ready < 0 && errno != EINTR) {
            std::fprintf(stderr, "balance report: waiting for the workers failed: %s\n", std::strerror(errno));
            return false;
        }
        for (size_t i = 0; i < running.size();) {
            Worker& w = running[i];
            const short ev = fds[i].revents;
            bool ended = false;
            if (ev & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[8192];
                // One read a pass for each ready worker, so none holds up the rest. A hang-up can
                // come with data still in the pipe; the worker counts as ended only once read
                // returns 0 or a real error, after that data has been taken.
                const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
                if (n > 0) {
                    const size_t before = w.rows.size();
                    TakeLines(w, buffer, size_t(n));
                    matchesDone += w.rows.size() - before;
                } else if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
                    ended = true;
                }
            }
            if (ended) {
                finish(w);
                // Both lists lose the same entry to keep fds[i] belonging to running[i]. The index
                // stays put, as the next worker has moved into this place.
                running.erase(running.begin() + long(i));
                fds.erase(fds.begin() + long(i));
            } else {
                ++i;
            }
        }
        ShowProgress(seedsDone, matchesDone, Now() - start, false);
    }
    ShowProgress(seedsDone, matchesDone, Now() - start, true);
    _rows.clear();
    // The map is ordered by seed, which puts the rows in seed order however the workers finished.
    for (auto& [seed, rows] : done) _rows.insert(_rows.end(), rows.begin(), rows.end());
    std::sort(_failed.begin(), _failed.end(),
              [](const FailedSeed& a, const FailedSeed& b) { return a.seed < b.seed; });
    return true;
}

void BalanceReport::ShowProgress(size_t seedsDone, size_t matchesDone, double elapsed, bool final) {
    if (!_progress) return;
    const size_t total = size_t(_options.lastSeed - _options.firstSeed + 1);
    // On a terminal one line is redrawn a few times a second; into a file
    // or pipe a line per finished seed.
    if (_progressIsTerminal) {
        if (!final && _lastProgress >= 0 && elapsed - _lastProgress < 0.2) return;
    } else {
        if (!final && double(seedsDone) == _lastProgress) return;
        if (final) return;
    }
    // Holds seconds on a terminal and a count of seeds otherwise; both are compared with the
    // starting value of -1, which lets the first call through.
    _lastProgress = _progressIsTerminal ? elapsed : double(seedsDone);
    const double rate = elapsed > 0 ? double(matchesDone) / elapsed : 0.0;
    // With 20 seeds of 20 matches and 100 played in 50 seconds, the rate is 2 a second and the 300
    // left take about 2m30s. Matches of a seed that later fails stay in the count, so this is an
    // estimate.
    const double left = double(total * size_t(_options.matches)) - double(matchesDone);
    std::string line = "balance report: seeds " + std::to_string(seedsDone) + "/" + std::to_string(total) + ", " +
                       BalanceTable::Fixed(rate, 1) + " matches/s";
    if (!final) line += rate > 0 ? ", about " + Duration(left / rate) + " left" : ", starting";
    // The carriage return goes back to the start of the line and the escape sequence clears what a
    // longer line before it left behind.
    if (_progressIsTerminal)
        std::fprintf(_progress, "\r%s\033[K%s", line.c_str(), final ? "\n" : "");
    else
        std::fprintf(_progress, "%s\n", line.c_str());
    std::fflush(_progress);
}

bool BalanceReport::WriteFiles(double wallSeconds) {
    const fs::path dir(_options.directory);
    const std::vector<BalanceTable::LevelStats> levels = BalanceTable::Aggregate(_rows);
    auto write = [](const fs::path& path, const std::string& text) {
        // Written beside and renamed over, so a reader never sees half a file.
        const fs::path temp = path.string() + ".part";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << text;
            // Closed before the check, so that an error in flushing the last bytes is seen before
            // the rename.
            out.close();
            if (!out.good()) {
                std::fprintf(stderr, "balance report: '%s' cannot be written\n", path.string().c_str());
                return false;
            }
        }
        std::error_code ec;
        // The temporary file is in the same directory, so the rename stays within one file system
        // and replaces an older report in one step.
        fs::rename(temp, path, ec);
        if (ec) {
            std::fprintf(stderr, "balance report: '%s' cannot be written: %s\n", path.string().c_str(),
                         ec.message().c_str());
            return false;
        }
        return true;
    };
    std::string matches = BalanceTable::MatchesHeader() + "\n";
    for (const auto& r : _rows) matches += BalanceTable::MatchLine(r) + "\n";
    std::string levelsCsv = BalanceTable::LevelsHeader() + "\n";
    for (const auto& l : levels) levelsCsv += BalanceTable::LevelLine(l) + "\n";

    BalanceReportPage::Meta meta;
    meta.firstSeed = _options.firstSeed;
    meta.lastSeed = _options.lastSeed;
    meta.matchesPerSeed = _options.matches;
    meta.matchesPlayed = int(_rows.size());
    meta.wallSeconds = wallSeconds;
    for (const FailedSeed& f : _failed) meta.failed.push_back("seed " + std::to_string(f.seed) + ": " + f.reason);

    // Stops at the first file that cannot be written; those before it stay in place.
    return write(dir / "matches.csv", matches) && write(dir / "levels.csv", levelsCsv) &&
           write(dir / "report.html", BalanceReportPage::Render(levels, meta));
}

void BalanceReport::PrintSummary(double wallSeconds) {
    if (!_summaryOut) return;
    const std::vector<BalanceTable::LevelStats> levels = BalanceTable::Aggregate(_rows);
    int wins = 0, early = 0, over = 0, timeOuts = 0;
    long long coins = 0;
    double fair = 0;
    for (const auto& r : _rows) {
        wins += r.Won() ? 1 : 0;
        early += r.ending == BalanceTable::Ending::KnockedOut && r.seconds < BalanceTable::kEarlyKnockOutSeconds;
        over += r.toys > 0 && r.power > r.toys;
        timeOuts += r.ending == BalanceTable::Ending::TimeOut;
        coins += r.coins;
        // Adds up the wins to expect if every duck had the same chance: a match with 4 ducks adds
        // 0.25. Matches without ducks add nothing.
        fair += r.ducks > 0 ? 1.0 / r.ducks : 0;
    }
    // At least 1, so a report without rows divides by 1 and not by 0. With 12 matches and 3 wins,
    // pct gives 25 percent.
    const double n = std::max<size_t>(1, _rows.size());
    auto pct = [&](double x) { return BalanceTable::Fixed(100.0 * x / n, 1) + " %"; };
    std::FILE* o = _summaryOut;
    std::fprintf(o, "balance report: %zu matches from %llu seeds (%llu..%llu, %d each) in %s, %.1f matches/s, %d jobs\n",
                 _rows.size(), _options.lastSeed - _options.firstSeed + 1, _options.firstSeed, _options.lastSeed,
                 _options.matches, Duration(wallSeconds).c_str(), wallSeconds > 0 ? _rows.size() / wallSeconds : 0.0,
                 _options.jobs);
    if (!levels.empty())
        std::fprintf(o, "levels %d..%d: won %s (fair share %s), time outs %s, knocked out within 5 s %s, "
                     "power above the arena's toys %s, %.0f coins per match\n",
                     levels.front().level, levels.back().level, pct(wins).c_str(), pct(fair).c_str(),
                     pct(timeOuts).c_str(), pct(early).c_str(), pct(over).c_str(), double(coins) / n);
    if (!_failed.empty()) {
        std::fprintf(o, "%zu seed(s) failed and are left out:", _failed.size());
        for (const auto& f : _failed) std::fprintf(o, " %llu", f.seed);
        std::fputc('\n', o);
    }
    const fs::path dir(_options.directory);
    std::fprintf(o, "wrote %s, %s and %s\n", (dir / "matches.csv").string().c_str(),
                 (dir / "levels.csv").string().c_str(), (dir / "report.html").string().c_str());
    std::fflush(o);
}

}  // namespace Pellmoor::Splashfin
