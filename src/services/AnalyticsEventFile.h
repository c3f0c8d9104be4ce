#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Pellmoor::Splashfin {

// The game's event-analytics service, kept locally: every reported event is
// written as one JSON line to "analytics.jsonl" in the data directory and to
// the log. Lines are buffered until a send (or the end of the run) flushes
// the file. Without a data directory events only go to the log.
//
//   {"time":"2025-03-01T12:00:00.250Z","event":"level_start",
//    "params":{"level_number":4,"level_name":"Level 4",…}}
class AnalyticsEventFile {
public:
    AnalyticsEventFile() = delete;

    using Value = std::variant<int, bool, std::string>;
    // Parameter names and values in the order they were added.
    using Parameters = std::vector<std::pair<std::string, Value>>;

    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // Where "analytics.jsonl" goes; an empty directory writes no file. A
    // change closes the current file (after flushing it).
    static void SetDataDirectory(const std::string& directory);
    static const std::string& DataDirectory();
    // The file's path, or empty without a data directory.
    static std::string FilePath();

    static void ReportEvent(const std::string& name, const Parameters& parameters);
    // Sends the buffered events: flushes the file.
    static void SendEvents();
    // Flushes and closes the file (end of the run, tests).
    static void Close();

    // One event as its JSON line (without the line feed).
    static std::string ToJsonLine(const std::string& name, const Parameters& parameters);
};

}  // namespace Pellmoor::Splashfin
