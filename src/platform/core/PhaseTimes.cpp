/*
 * Keeps running totals of milliseconds per named phase and reads process figures from Linux's
 * /proc. The totals live in one unlocked list shared by the whole process, searched linearly by
 * name.
 */
#include "platform/core/PhaseTimes.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace Pellmoor::Platform {

namespace {
// A vector rather than a map, so that the order of first entry survives.
std::vector<std::pair<std::string, double>>& Phases() {
    static std::vector<std::pair<std::string, double>> phases;
    return phases;
}
}  // namespace

void PhaseTimes::Add(std::string_view phase, double milliseconds) {
    for (auto& [name, ms] : Phases())
        if (name == phase) {
            ms += milliseconds;
            return;
        }
    Phases().emplace_back(std::string(phase), milliseconds);
}

double PhaseTimes::Get(std::string_view phase) {
    for (const auto& [name, ms] : Phases())
        if (name == phase) return ms;
    return 0.0;
}

// The reference is to the live list: later Add calls show through it and may invalidate its
// iterators.
const std::vector<std::pair<std::string, double>>& PhaseTimes::All() { return Phases(); }

void PhaseTimes::Reset() { Phases().clear(); }

double PhaseTimes::SinceProcessStart() {
    // Field 22 of /proc/self/stat is the start time in clock ticks after boot;
    // the command name (field 2) may hold spaces, so fields are counted after
    // its closing parenthesis.
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searches from the end because the command name may itself contain a closing parenthesis.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    unsigned long long startTicks = 0;
    // The first word after the parenthesis is field 3, so counting starts there.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) startTicks = std::strtoull(field.c_str(), nullptr, 10);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    // The boot clock shares its origin with the start ticks and counts suspended time as well.
    if (startTicks == 0 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    const double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    // At 100 ticks per second, a start of 12345 ticks is 123450 ms after boot.
    return nowMs - static_cast<double>(startTicks) * 1e3 / static_cast<double>(ticksPerSecond);
}

long PhaseTimes::PeakResidentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace Pellmoor::Platform
