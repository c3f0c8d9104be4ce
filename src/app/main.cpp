#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/ConsoleLog.h"

int main(int argc, char** argv) {
    using namespace Pellmoor::Splashfin;
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(args, options, error)) {
        std::fprintf(stderr, "splashfin: %s\n\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("splashfin %s\n", SPLASHFIN_VERSION);
        return 0;
    }
    ConsoleLog::Apply(options.verbose);
    Application app(options);
    return app.Run();
}
