#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellmoor::Platform {

// The engine's log: plain messages and errors. Messages go to stderr (errors)
// and stdout (plain) unless a capture is installed; tests install one to read
// what was logged.
class Log {
public:
    enum class Level { Info, Error };
    struct Entry {
        Level level;
        std::string text;
    };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(Level level, std::string_view text);

    // Replaces the output sink; returns the previous one. An empty sink
    // restores the console.
    static Sink SetSink(Sink sink);
    // When false, plain messages are dropped from the console (errors still
    // print). Headless batch runs turn this off to keep their output clean.
    static void SetConsoleInfo(bool enabled);
};

// Collects every log entry while alive; restores the previous sink on exit.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Log::Entry>& Entries() const { return _entries; }
    bool Contains(std::string_view text) const;
    bool ContainsError(std::string_view text) const;
    size_t ErrorCount() const;
    void Clear() { _entries.clear(); }

private:
    std::vector<Log::Entry> _entries;
    Log::Sink _previous;
};

} // namespace Pellmoor::Platform
