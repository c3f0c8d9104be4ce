#pragma once

namespace Pellmoor::Splashfin {

// Makes the screens and widgets types known by name (for content loading).
class ScreensModule {
public:
    static void Register();
};

}  // namespace Pellmoor::Splashfin
