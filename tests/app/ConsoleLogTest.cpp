/*
 * Checks how the console log level is chosen and what then reaches the console stream.
 * ConsoleCapture swaps the log's global stream and sink for the length of a scope, so each block
 * reads only its own output. The last check uses a sink instead, which receives entries that the
 * console level would hold back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/ConsoleLog.h"
#include "platform/core/Log.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// Points the console at a temporary file for one test and reads it back.
class ConsoleCapture {
public:
    ConsoleCapture() : _file(std::tmpfile()), _level(Log::ConsoleLevel()) {
        // SetSink hands back the sink it replaces, which is kept so the destructor can reinstall
        // it.
        _sink = Log::SetSink({});  // the console itself, not a test capture
        Log::SetConsoleStream(_file);
    }
    ~ConsoleCapture() {
        // The log must let go of the stream before it is closed, or later messages would go to a
        // dead handle.
        Log::SetConsoleStream(nullptr);
        Log::SetConsoleLevel(_level);
        Log::SetSink(std::move(_sink));
        if (_file) std::fclose(_file);
    }
    std::string Text() {
        // The log writes and this reads through one handle, so buffered text is flushed and the
        // position moved back to the start first.
        std::fflush(_file);
        std::rewind(_file);
        std::string out;
        char buffer[256];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, _file)) > 0) out.append(buffer, n);
        return out;
    }

private:
    std::FILE* _file;
    Log::Level _level;
    Log::Sink _sink;
};

}  // namespace

TEST(ConsoleLog, ChoosesTheLevelFromTheVariableAndVerbose) {
    struct Case {
        bool verbose;
        const char* env;
        Log::Level level;
        bool warns;
    };
    // Unset and empty both mean Warning without complaint, case does not matter, and an unknown
    // word falls back to Warning with a message. Verbose wins over the variable.
    const Case cases[] = {
        {false, nullptr, Log::Level::Warning, false}, {false, "", Log::Level::Warning, false},
        {false, "debug", Log::Level::Debug, false},   {false, "INFO", Log::Level::Info, false},
        {false, "error", Log::Level::Error, false},   {false, "loud", Log::Level::Warning, true},
        {true, nullptr, Log::Level::Debug, false},    {true, "error", Log::Level::Debug, false},
    };
    for (const Case& c : cases) {
        std::string warning;
        EXPECT_EQ(ConsoleLog::Choose(c.verbose, c.env, warning), c.level) << (c.env ? c.env : "(unset)");
        EXPECT_EQ(!warning.empty(), c.warns) << (c.env ? c.env : "(unset)");
    }
}

// Every level goes to the console stream (standard error) with its name;
// below the console level nothing is written. A sink still sees everything.
TEST(ConsoleLog, LevelsBelowTheConsoleLevelStayQuiet) {
    {
        ConsoleCapture console;
        Log::SetConsoleLevel(Log::Level::Warning);
        Log::Debug("analytics echo");
        Log::Info("plain message");
        Log::Warning("odd value");
        Log::Error("broken file");
        // Comparing the whole text also proves that the debug and info lines are absent.
        EXPECT_EQ(console.Text(), "[warning] odd value\n[error] broken file\n");
    }
    {
        ConsoleCapture console;
        Log::SetConsoleLevel(Log::Level::Debug);
        Log::Debug("analytics echo");
        Log::Info("plain message");
        EXPECT_EQ(console.Text(), "[debug] analytics echo\n[info] plain message\n");
    }
    LogCapture capture;
    Log::SetConsoleLevel(Log::Level::Error);
    Log::Debug("seen by the sink");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, Log::Level::Debug);
}
