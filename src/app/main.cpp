/*
 * Parses the command line and picks one mode to run: help, version, type listing, balance worker,
 * balance report or the application itself. The modes are tested in that order and each returns
 * its own exit code, so the first one requested wins. A command line that cannot be parsed prints
 * the error and the usage to stderr and exits with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/Application.h"
#include "app/BalanceReport.h"
#include "app/BalanceWorker.h"
#include "app/CommandLine.h"
#include "app/ConsoleLog.h"
#include "platform/assets/TypeCatalogue.h"

int main(int argc, char** argv) {
    using namespace Pellmoor::Splashfin;
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(args, options, error)) {
        std::fprintf(stderr, "splashfin: %s\n\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("splashfin %s\n", SPLASHFIN_VERSION);
        return 0;
    }
    // Runs before the remaining modes so that they all log at the chosen level.
    ConsoleLog::Apply(options.verbose);
    if (options.listTypes) {
        try {
            Application::RegisterTypes();
        } catch (const std::logic_error& e) {
            std::fprintf(stderr, "splashfin: %s\n", e.what());
            return 1;
        }
        std::fputs(Pellmoor::Platform::TypeCatalogue::Print().c_str(), stdout);
        return 0;
    }
    if (options.balanceWorker) return BalanceWorker::Run(options);
    if (!options.balanceReport.empty()) {
        BalanceReport::Options report;
        report.directory = options.balanceReport;
        report.firstSeed = options.seedsFirst;
        report.lastSeed = options.seedsLast;
        // Zero or less keeps the default number of matches in BalanceReport::Options.
        if (options.matches > 0) report.matches = options.matches;
        report.jobs = options.jobs;
        // The workers are this very program.
        std::error_code ec;
        // The link gives the executable's full path, whatever the current directory is. The error
        // code overload does not throw when the link cannot be read, and argv[0] is used instead.
        report.program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        if (ec || report.program.empty()) report.program = argv[0];
        return BalanceReport(report).Run();
    }
    Application app(options);
    return app.Run();
}
