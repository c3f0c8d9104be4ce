// Windowed start-up of the game as a player meets it: the program is started
// afresh for every iteration with --timings and stopped once the lobby takes
// input. Needs a display (make bench runs it under xvfb-run; the software
// rasterizer is what the figures are quoted for: LIBGL_ALWAYS_SOFTWARE=1).
//
// BM_StartupFirst starts with an empty data folder each time (no profile, no
// cached programs); BM_StartupSecond reuses one data folder that a first
// start has filled, the case a returning player sees. The iteration time is
// the time from the process's start to its first interactive lobby frame;
// the counters are the phases the program reports (ms) and its peak
// resident memory (MB). Targets (second start): under 500 ms to the lobby
// and under 150 MB peak.
//
// The program is the splashfin next to the bench folder, or SPLASHFIN_BIN.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Program() {
    if (const char* bin = std::getenv("SPLASHFIN_BIN"); bin && *bin) return bin;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "splashfin").string();
}

std::string FreshDataFolder() {
    std::string pattern = (fs::temp_directory_path() / "splashfin-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// One start: the "timings:" lines by name (their first number), empty when
// the program failed or never reached the lobby.
std::map<std::string, double> StartOnce(const std::string& dataFolder) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string program = Program();
    std::vector<std::string> args = {program, "--timings", "--data-dir", dataFolder, "--window", "540x960",
                                     "--seed", "1", "--frames", "2000"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::map<std::string, double> figures;
    if (spawned != 0) {
        close(out[0]);
        return figures;
    }
    FILE* in = fdopen(out[0], "r");
    char line[512];
    while (in && std::fgets(line, sizeof(line), in)) {
        std::string text(line);
        if (text.rfind("timings: ", 0) != 0) continue;
        // "timings: <phase, padded>  <number> <unit>..."
        const size_t numberAt = text.find_first_of("-0123456789", 9);
        if (numberAt == std::string::npos) continue;
        std::string name = text.substr(9, numberAt - 9);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        figures[name] = std::atof(text.c_str() + numberAt);
        if (name == "peak resident memory") break;
    }
    // The lobby is up: the rest of the run is of no interest.
    kill(pid, SIGTERM);
    if (in) std::fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    return figures;
}

void Report(benchmark::State& state, const std::map<std::string, double>& sums, int runs) {
    for (const auto& [name, sum] : sums) state.counters[name] = sum / runs;
}

void Run(benchmark::State& state, bool second) {
    std::string folder = second ? FreshDataFolder() : std::string();
    if (second) StartOnce(folder);  // the first start fills the folder
    std::map<std::string, double> sums;
    int runs = 0;
    for (auto _ : state) {
        if (!second) folder = FreshDataFolder();
        const auto figures = StartOnce(folder);
        if (!figures.count("first interactive lobby frame")) {
            state.SkipWithError("the program did not reach the lobby (is there a display?)");
            break;
        }
        state.SetIterationTime(figures.at("first interactive lobby frame") / 1000.0);
        for (const auto& [name, value] : figures) sums[name] += value;
        ++runs;
        if (!second) {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    }
    if (second && !folder.empty()) {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    if (runs > 0) Report(state, sums, runs);
}

void BM_StartupFirst(benchmark::State& state) { Run(state, false); }
void BM_StartupSecond(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_StartupFirst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupSecond)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
