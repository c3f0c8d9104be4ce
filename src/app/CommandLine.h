#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ui/SingleScreen.h"

namespace Pellmoor::Splashfin {

// The program's command line, parsed without side effects so it can be tested.
struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    bool help = false;
    bool version = false;
    bool listTypes = false;  // print the catalogue of content types and exit
    bool verbose = false;            // every log level on standard error
    // --timings: the start-up phases and the peak memory on standard output
    // once the lobby is first up (windowed runs).
    bool timings = false;
    int matches = 0;                 // 0: play until the window closes
    long long frames = -1;           // -1: no frame limit
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string lang;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;        // --window was passed (it beats the remembered size)
    std::string screenshot;
    // --open SCREEN: the screen opened from the lobby once it is up.
    std::optional<SingleScreen::ScreenType> openScreen;
    // --clock-offset-hours H: the game clock (offline coins, daily tasks)
    // runs this many hours ahead of the device's (behind when negative).
    double clockOffsetHours = 0.0;
    // --balance-report DIR [--seeds A..B] [--jobs J]: simulated play written
    // as CSV and HTML. --matches sets the matches per seed (20 when not given).
    std::string balanceReport;
    unsigned long long seedsFirst = 1;
    unsigned long long seedsLast = 20;
    int jobs = 0;                    // 0: one per core
    // --balance-worker SEED: one seed of a balance report, its rows on
    // standard output (started by the report itself, not meant for people).
    std::optional<unsigned long long> balanceWorker;

    // Parses argv; on a malformed argument returns false and sets error.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static std::string Usage();
};

} // namespace Pellmoor::Splashfin
