#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellmoor::Platform {

// The engine's log, at four levels. Every entry goes to standard error (never
// to standard output, which carries only what the user asked for: summaries
// and reports) when its level reaches the console level, warning by default;
// `--verbose` or SPLASHFIN_LOG=debug shows everything. An installed sink
// replaces the console and receives every entry whatever its level; tests
// install one to read what was logged.
class Log {
public:
    // In rising severity; the console shows a level and those above it.
    enum class Level { Debug, Info, Warning, Error };
    struct Entry {
        Level level;
        std::string text;
    };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(Level level, std::string_view text);

    // Replaces the output sink; returns the previous one. An empty sink
    // restores the console.
    static Sink SetSink(Sink sink);
    // The lowest level the console prints (default Warning).
    static void SetConsoleLevel(Level level);
    static Level ConsoleLevel();
    // Where the console writes (standard error; tests pass a temporary file).
    static void SetConsoleStream(std::FILE* stream);
    // Shows (true) or hides (false) info and debug entries on the console;
    // the older switch of batch runs, kept for them.
    static void SetConsoleInfo(bool enabled);
    // "error", "warning", "info" or "debug" (any case); false for anything else.
    static bool ParseLevel(std::string_view name, Level& out);
    static const char* LevelName(Level level);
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
