#pragma once
#include <string>

#include "platform/core/Log.h"

namespace Pellmoor::Splashfin {

// How loud the terminal is: warnings and errors by default; SPLASHFIN_LOG
// names the lowest level shown (error, warning, info, debug) and --verbose
// shows everything whatever the variable says.
class ConsoleLog {
public:
    // envValue may be null (the variable is not set) or empty (treated as
    // unset). An unknown name keeps the default and fills `warning`.
    static Platform::Log::Level Choose(bool verbose, const char* envValue, std::string& warning);
    // Reads SPLASHFIN_LOG, applies the choice and logs the warning, if any.
    static void Apply(bool verbose);
};

}  // namespace Pellmoor::Splashfin
