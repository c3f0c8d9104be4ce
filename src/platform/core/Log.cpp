/*
 * Routes each log entry either to an installed sink or to the console, where a threshold filters
 * it. The sink, threshold and stream are shared by the whole process and sit behind accessor
 * functions. LogCapture builds on SetSink: it swaps itself in, records entries, and puts the
 * previous sink back when destroyed. Nothing here locks, so callers must not log and change these
 * settings from different threads at once.
 */
#include "platform/core/Log.h"

#include <cctype>
#include <cstdio>

namespace Pellmoor::Platform {

namespace {
// A local static is initialised on first use, so logging also works from the initialisers of other
// static objects.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
Log::Level& Threshold() {
    static Log::Level level = Log::Level::Warning;
    return level;
}
std::FILE*& Stream() {
    static std::FILE* stream = nullptr;  // null: stderr (not a constant expression)
    return stream;
}
} // namespace

void Log::Debug(std::string_view text) { Write(Level::Debug, text); }
void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

void Log::Write(Level level, std::string_view text) {
    // The sink comes before the threshold test, so the console level does not affect what a
    // capture sees.
    if (auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    if (level < Threshold()) return;
    std::FILE* out = Stream() ? Stream() : stderr;
    // The precision bounds the output because a string_view need not end in a null character.
    std::fprintf(out, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetConsoleLevel(Level level) { Threshold() = level; }

Log::Level Log::ConsoleLevel() { return Threshold(); }

void Log::SetConsoleStream(std::FILE* stream) { Stream() = stream; }

// Moves the threshold only when needed: enabling leaves Debug alone, and disabling leaves Error
// alone.
void Log::SetConsoleInfo(bool enabled) {
    if (enabled && Threshold() > Level::Info) Threshold() = Level::Info;
    if (!enabled && Threshold() < Level::Warning) Threshold() = Level::Warning;
}

bool Log::ParseLevel(std::string_view name, Level& out) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Compares against LevelName, so parsing and printing share one spelling; out is untouched on
    // failure.
    for (Level level : {Level::Debug, Level::Info, Level::Warning, Level::Error}) {
        if (lower == LevelName(level)) {
            out = level;
            return true;
        }
    }
    return false;
}

const char* Log::LevelName(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    // Reached only for a value outside the enum.
    return "error";
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why a capture cannot be copied. Nested
    // captures must end in reverse order, or an older sink would be put back too early.
    _previous = Log::SetSink([this](Log::Level level, std::string_view text) {
        _entries.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : _entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::ContainsError(std::string_view text) const {
    for (const auto& e : _entries)
        if (e.level == Log::Level::Error && e.text.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::ErrorCount() const {
    size_t n = 0;
    for (const auto& e : _entries)
        if (e.level == Log::Level::Error) ++n;
    return n;
}

} // namespace Pellmoor::Platform
