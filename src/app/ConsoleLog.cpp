/*
 * Picks the console's log level from the verbose flag and the SPLASHFIN_LOG variable, with
 * warnings as the default.
 */
#include "app/ConsoleLog.h"

#include <cstdlib>

namespace Pellmoor::Splashfin {

using namespace Platform;

Log::Level ConsoleLog::Choose(bool verbose, const char* envValue, std::string& warning) {
    warning.clear();
    Log::Level level = Log::Level::Warning;
    if (envValue && *envValue && !Log::ParseLevel(envValue, level)) {
        warning = std::string("SPLASHFIN_LOG: unknown level '") + envValue +
                  "' (error, warning, info or debug); showing warnings and errors";
        level = Log::Level::Warning;
    }
    // The flag beats the variable, but a warning about a bad variable is kept.
    if (verbose) level = Log::Level::Debug;
    return level;
}

void ConsoleLog::Apply(bool verbose) {
    std::string warning;
    // The level is set first, so the warning is logged under the chosen level.
    Log::SetConsoleLevel(Choose(verbose, std::getenv("SPLASHFIN_LOG"), warning));
    if (!warning.empty()) Log::Warning(warning);
}

}  // namespace Pellmoor::Splashfin
