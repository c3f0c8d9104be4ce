#pragma once
// Shared by the fuzz targets: silences the log (a fuzzer feeds millions of
// bad inputs, each of which is meant to be reported) and stops at a broken
// property with a readable message.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"

namespace Pellmoor::Fuzz {

inline void QuietLog() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
}

// A property of the code under test does not hold: libFuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}  // namespace Pellmoor::Fuzz
