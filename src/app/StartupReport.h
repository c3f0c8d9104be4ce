#pragma once
#include <string>

namespace Pellmoor::Splashfin {

// How long the program took to come up (the --timings option): the time
// before the program's own code ran, the phases the engine measures itself
// (window and GL context, content load, shader compilation), the moment the
// first frame was shown and the moment the lobby first took input, and the
// peak memory by then. The lobby takes input once the main scene's switcher
// shows it with no other screen asked for, the same moment --open waits for.
class StartupReport {
public:
    // Taken when the program's own work starts; `print` writes the report to
    // standard output once the lobby is up.
    explicit StartupReport(bool print);

    // Called once after every frame.
    void AfterFrame();
    bool Done() const { return _done; }
    // The report as printed, empty until the lobby is up.
    const std::string& Text() const { return _text; }

private:
    bool _print;
    bool _done = false;
    double _programStartMs = -1.0;
    double _firstFrameMs = -1.0;
    int _frames = 0;
    std::string _text;
};

}  // namespace Pellmoor::Splashfin
