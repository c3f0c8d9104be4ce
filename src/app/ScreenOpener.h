#pragma once
#include "ui/SingleScreen.h"

namespace Pellmoor::Splashfin {

// Opens one screen by name from the lobby (the program's --open option), so
// any screen can be looked at or captured without clicking through. It
// waits until the main scene's switcher shows the lobby with no request
// pending, then asks for the screen once, exactly as a lobby button would;
// the screen's own back button then returns to the lobby.
class ScreenOpener {
public:
    explicit ScreenOpener(SingleScreen::ScreenType screen) : _screen(screen) {}

    // Called once after every frame.
    void AfterFrame();
    bool Done() const { return _done; }

private:
    SingleScreen::ScreenType _screen;
    bool _done = false;
};

}  // namespace Pellmoor::Splashfin
