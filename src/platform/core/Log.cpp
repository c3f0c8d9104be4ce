#include "platform/core/Log.h"

#include <cstdio>

namespace Pellmoor::Platform {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& ConsoleInfo() {
    static bool enabled = true;
    return enabled;
}
} // namespace

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

void Log::Write(Level level, std::string_view text) {
    if (auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    if (level == Level::Error) {
        std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(text.size()), text.data());
    } else if (ConsoleInfo()) {
        std::fprintf(stdout, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetConsoleInfo(bool enabled) { ConsoleInfo() = enabled; }

LogCapture::LogCapture() {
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
