#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pellmoor::Platform {

// Wall-clock time spent in the named phases of a run (content load, shader
// compilation, ...), summed over every time the phase is entered. The engine
// layer adds what it spends; the program decides what to show (--timings).
// Cheap enough to stay on always: a phase is a handful of entries, added to a
// few times per scene load or context, never per object or per frame.
class PhaseTimes {
public:
    static void Add(std::string_view phase, double milliseconds);
    // 0 for a phase never entered.
    static double Get(std::string_view phase);
    // Every phase in the order it was first entered.
    static const std::vector<std::pair<std::string, double>>& All();
    static void Reset();

    // Milliseconds from the moment the kernel started this process to now
    // (the kernel keeps the start in clock ticks, so this is good to about
    // 10 ms); -1 when /proc cannot say.
    static double SinceProcessStart();
    // The peak resident set of the process so far, in KiB (VmHWM); -1 when
    // /proc cannot say.
    static long PeakResidentKiB();

    // Adds the wall-clock time of a scope to a phase.
    class Scope {
    public:
        explicit Scope(std::string_view phase) : _phase(phase), _start(std::chrono::steady_clock::now()) {}
        ~Scope() {
            Add(_phase, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count());
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string_view _phase;
        std::chrono::steady_clock::time_point _start;
    };
};

}  // namespace Pellmoor::Platform
