// The command line on any arguments (the input split at NUL bytes): it
// accepts or refuses with a message, and what it accepts is in range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

using Pellmoor::Splashfin::CommandLine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Pellmoor::Fuzz::QuietLog();
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back().push_back(static_cast<char>(data[i]));
    }
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(args, options, error)) {
        if (error.empty()) Pellmoor::Fuzz::Broken("a refused command line without a message");
        return 0;
    }
    if (options.windowWidth < 1 || options.windowHeight < 1) Pellmoor::Fuzz::Broken("a window size below 1 accepted");
    if (options.matches < 0) Pellmoor::Fuzz::Broken("a negative match count accepted");
    return 0;
}
