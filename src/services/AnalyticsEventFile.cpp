/*
 * Turns events into JSON lines and appends them to a file that is opened at the first event, not
 * when the directory is set. The functions share one static state: the directory, the open stream
 * and a failure flag. Once an open or a write has failed, events still reach the log, but the file
 * is not tried again until the directory changes.
 */
#include "services/AnalyticsEventFile.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/text/Formatter.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {

struct FileState {
    std::string directory;
    std::unique_ptr<std::ofstream> stream;
    // Keeps a failed open or write from being retried, and logged as an error, at each further
    // event.
    bool openFailed = false;
    ~FileState() {
        if (stream) stream->flush();
    }
};

FileState& S() {
    static FileState s;
    return s;
}

std::string UtcTimestamp() {
    using namespace std::chrono;
    auto now = Device::UtcNow();
    int64_t ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // Rounds down, so the milliseconds stay within 0 to 999 before 1970 too: ms = -250 gives
    // seconds = -1 and a rest of 750, where plain division would give 0 and -250.
    int64_t seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    return Formatter::Format("{0:D4}-{1:D2}-{2:D2}T{3:D2}:{4:D2}:{5:D2}.{6:D3}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                             utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms - seconds * 1000));
}

std::ofstream* Stream() {
    FileState& s = S();
    if (s.stream) return s.stream.get();
    if (s.directory.empty() || s.openFailed) return nullptr;
    std::string path = AnalyticsEventFile::FilePath();
    // Append mode keeps the lines of earlier runs.
    auto stream = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!*stream) {
        s.openFailed = true;
        Log::Error("Analytics: cannot write " + path + "; events go to the log only");
        return nullptr;
    }
    s.stream = std::move(stream);
    return s.stream.get();
}

}  // namespace

void AnalyticsEventFile::SetDataDirectory(const std::string& directory) {
    // Setting the same directory again keeps the open stream, and does not lift the failure flag.
    if (directory == S().directory) return;
    Close();
    S().directory = directory;
    S().openFailed = false;
}

const std::string& AnalyticsEventFile::DataDirectory() { return S().directory; }

std::string AnalyticsEventFile::FilePath() {
    if (S().directory.empty()) return {};
    return (std::filesystem::path(S().directory) / FILE_NAME).string();
}

std::string AnalyticsEventFile::ToJsonLine(const std::string& name, const Parameters& parameters) {
    // The ordered type keeps the parameters in the order they were added, where plain json would
    // sort them by key. Starting from an object makes an event without parameters write {} and not
    // null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        if (const int* i = std::get_if<int>(&value)) params[key] = *i;
        else if (const bool* b = std::get_if<bool>(&value)) params[key] = *b;
        else params[key] = std::get<std::string>(value);
    }
    nlohmann::ordered_json line;
    line["time"] = UtcTimestamp();
    line["event"] = name;
    line["params"] = std::move(params);
    // Text that is not valid UTF-8 (a level name, say) is written with
    // replacement characters rather than failing.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsEventFile::ReportEvent(const std::string& name, const Parameters& parameters) {
    std::string line = ToJsonLine(name, parameters);
    Log::Debug("Analytics: " + line);
    if (std::ofstream* stream = Stream()) {
        *stream << line << '\n';
        // The stream buffers its output, so a failure can show up at a later event than the one
        // whose text was lost.
        if (!*stream) {
            Log::Error("Analytics: writing " + FilePath() + " failed; events go to the log only");
            S().stream.reset();
            S().openFailed = true;
        }
    }
}

void AnalyticsEventFile::SendEvents() {
    if (S().stream) S().stream->flush();
}

void AnalyticsEventFile::Close() {
    if (S().stream) {
        S().stream->flush();
        S().stream.reset();
    }
}

}  // namespace Pellmoor::Splashfin
