#pragma once
#include <string>
#include <vector>

namespace Pellmoor::Splashfin {

class DeathMatchController;
class ToysController;

// The set-up of a level as text: the level's name, one line per agent (id,
// name, colour id, toys dealt to it) and the number of grey toys. The match
// driver prints it once a level is set up when the program asks for it
// (headless runs do).
class MatchSetupReport {
public:
    MatchSetupReport() = delete;

    static void SetEnabled(bool value);
    static bool IsEnabled();

    static std::vector<std::string> Describe(const std::string& levelName, const DeathMatchController* agents,
                                             const ToysController* toys);
    // Logs the lines at info level: a diagnostic of the run, so it goes to
    // standard error and shows with --verbose, and never mixes into the
    // summary lines on standard output that scripts read.
    static void Print(const std::vector<std::string>& lines);
};

}  // namespace Pellmoor::Splashfin
