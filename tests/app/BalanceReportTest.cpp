/*
 * Checks the balance report end to end: its command-line options, the worker processes that play
 * the seeds, and the files built from their rows. The report tests fill Options through Report,
 * run a BalanceReport through RunQuietly, and only then look at Rows, Failed and the output
 * directory. The first run uses the real program; the later ones use a shell script and a path
 * that does not exist, so that failures can be staged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/BalanceReport.h"
#include "app/CommandLine.h"

using namespace Pellmoor::Splashfin;
namespace fs = std::filesystem;

namespace {
// Returns a path that does not exist yet, so a test that needs the directory beforehand creates
// it. The process id keeps parallel test runs apart; the tag separates directories within one
// process.
fs::path FreshDir(const std::string& tag) {
    auto dir = fs::temp_directory_path() / ("sf-balance-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

BalanceReport::Options Report(const fs::path& dir, unsigned long long first, unsigned long long last, int matches,
                              int jobs, const std::string& program) {
    BalanceReport::Options o;
    o.directory = dir.string();
    o.firstSeed = first;
    o.lastSeed = last;
    o.matches = matches;
    o.jobs = jobs;
    o.program = program;
    return o;
}

int RunQuietly(BalanceReport& report) {
    report.SetStreams(nullptr, nullptr);
    return report.Run();
}
}  // namespace

TEST(BalanceReportCommandLine, ParsesTheReportAndRejectsBadRanges) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--balance-report", "out", "--seeds", "3..9", "--matches", "5", "--jobs", "2"}, c,
                                   error))
        << error;
    EXPECT_EQ(c.balanceReport, "out");
    EXPECT_EQ(c.seedsFirst, 3u);
    EXPECT_EQ(c.seedsLast, 9u);
    EXPECT_EQ(c.matches, 5);
    EXPECT_EQ(c.jobs, 2);
    // Parsing again into the same object shows that options left out return to their defaults: the
    // range goes from 3..9 back to 1..20. Jobs 0 stands for "not given", which is why an explicit
    // "--jobs 0" is refused below.
    ASSERT_TRUE(CommandLine::Parse({"--balance-report", "out"}, c, error));
    EXPECT_EQ(c.seedsFirst, 1u);
    EXPECT_EQ(c.seedsLast, 20u);
    EXPECT_EQ(c.jobs, 0);
    for (const auto& args : std::vector<std::vector<std::string>>{{"--seeds", "9..3"},
                                                                   {"--seeds", "3"},
                                                                   {"--seeds", "a..b"},
                                                                   {"--jobs", "0"},
                                                                   {"--balance-report", ""}}) {
        EXPECT_FALSE(CommandLine::Parse(args, c, error)) << args[0] << " " << args[1];
        EXPECT_FALSE(error.empty());
    }
    // Parsed once more because the loop ends on the empty directory case, whose message is a
    // different one.
    CommandLine::Parse({"--seeds", "9..3"}, c, error);
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

// The real program as its own worker, on a tiny range: the rows come out in
// seed order and byte for byte the same whether one or four seeds run at once.
TEST(BalanceReport, SameArgumentsGiveTheSameMatchesWhateverTheJobs) {
    const fs::path one = FreshDir("j1"), four = FreshDir("j4");
    BalanceReport a(Report(one, 1, 4, 2, 1, SPLASHFIN_PROGRAM));
    BalanceReport b(Report(four, 1, 4, 2, 4, SPLASHFIN_PROGRAM));
    ASSERT_EQ(RunQuietly(a), 0);
    ASSERT_EQ(RunQuietly(b), 0);
    const std::string csv = ReadFile(one / "matches.csv");
    EXPECT_EQ(csv, ReadFile(four / "matches.csv"));
    ASSERT_EQ(a.Rows().size(), 8u);
    for (size_t i = 0; i < a.Rows().size(); ++i) {
        // Two matches per seed: rows 0 and 1 belong to seed 1, rows 6 and 7 to seed 4.
        EXPECT_EQ(a.Rows()[i].seed, 1 + i / 2);
        EXPECT_EQ(a.Rows()[i].match, int(1 + i % 2));
        // Each seed starts at level 1, and its second match is one level higher only if the first
        // was won. Row 0 is a first match, so row i - 1 is not read there.
        EXPECT_EQ(a.Rows()[i].level, a.Rows()[i].match == 1 ? 1 : a.Rows()[i - 1].level + a.Rows()[i - 1].Won());
        EXPECT_GE(a.Rows()[i].ducks, 2);
        EXPECT_GT(a.Rows()[i].toys, 0);
    }
    EXPECT_EQ(ReadFile(one / "levels.csv"), ReadFile(four / "levels.csv"));
    const std::string page = ReadFile(one / "report.html");
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // Both searches return the first hit, so equal positions mean that no other "http" comes
    // before the SVG namespace name.
    EXPECT_EQ(page.find("http://www.w3.org/2000/svg"), page.find("http"));  // nothing fetched
    EXPECT_FALSE(fs::exists(one / "seed-1.log"));
    fs::remove_all(one);
    fs::remove_all(four);
}

// A worker that fails costs its seed only: an error exit and a crash are both
// named, and the other seeds are still written.
TEST(BalanceReport, AFailingWorkerIsReportedAndTheRestIsWritten) {
    const fs::path dir = FreshDir("fail");
    fs::create_directories(dir);
    const fs::path worker = dir / "worker.sh";
    {
        // The inner scope closes the stream before the script is run: its text must be flushed,
        // and Linux refuses to execute a file still open for writing.
        std::ofstream s(worker);
        // The script takes the seed as its second argument and the match count as its fourth, and
        // writes its rows to descriptor 3, apart from standard output and error. Seed 2 exits with
        // status 3, seed 3 kills itself, and seeds 1 and 4 write two rows each.
        s << "#!/bin/sh\n"
             "seed=$2\n"
             "if [ \"$seed\" = 2 ]; then echo 'no arena today' >&2; exit 3; fi\n"
             "if [ \"$seed\" = 3 ]; then kill -9 $$; fi\n"
             "i=1\n"
             "while [ $i -le $4 ]; do\n"
             "  echo \"$seed,$i,1,DMLevel_01,3,300,1,50,1,last kill,40.00,50,0,0,0,0,50\" >&3\n"
             "  i=$((i+1))\n"
             "done\n";
    }
    ::chmod(worker.c_str(), 0755);
    BalanceReport report(Report(dir / "out", 1, 4, 2, 2, worker.string()));
    EXPECT_EQ(RunQuietly(report), 1);
    ASSERT_EQ(report.Failed().size(), 2u);
    EXPECT_EQ(report.Failed()[0].seed, 2u);
    EXPECT_NE(report.Failed()[0].reason.find("status 3"), std::string::npos) << report.Failed()[0].reason;
    EXPECT_EQ(report.Failed()[1].seed, 3u);
    EXPECT_NE(report.Failed()[1].reason.find("signal 9"), std::string::npos) << report.Failed()[1].reason;
    EXPECT_NE(ReadFile(dir / "out" / "seed-2.log").find("no arena today"), std::string::npos);

    const std::string csv = ReadFile(dir / "out" / "matches.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);  // header + seeds 1 and 4
    // The leading newline ties the match to the start of a row, so the same digits further along a
    // row do not count.
    EXPECT_NE(csv.find("\n1,1,"), std::string::npos);
    EXPECT_NE(csv.find("\n4,2,"), std::string::npos);
    EXPECT_EQ(csv.find("\n2,"), std::string::npos);
    EXPECT_NE(ReadFile(dir / "out" / "report.html").find("seed 2"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "out" / "levels.csv"));
    fs::remove_all(dir);
}

TEST(BalanceReport, ADirectoryThatCannotBeMadeStopsBeforeAnythingIsPlayed) {
    const fs::path dir = FreshDir("nodir");
    fs::create_directories(dir);
    // A regular file in the parent's place makes creating the directory fail whatever the user's
    // permissions. The temporary stream closes at the end of the statement.
    std::ofstream(dir / "file") << "in the way";
    BalanceReport report(Report(dir / "file" / "report", 1, 2, 1, 1, "/nonexistent/worker"));
    EXPECT_EQ(RunQuietly(report), 1);
    EXPECT_TRUE(report.Rows().empty());
    EXPECT_TRUE(report.Failed().empty());  // no worker was started
    fs::remove_all(dir);
}
