#pragma once
#include <string>

namespace Pellmoor::Platform {
class Window;
}

namespace Pellmoor::Splashfin {

// The program's icon on its window: the same rendering of the duck the
// desktop entry's icon theme gets (tools/icons_renderer --app-icon, copied
// into the content by scripts/update-app-icons).
class WindowIcon {
public:
    WindowIcon() = delete;

    // The content file of the window icon.
    static constexpr const char* kContentFile = "icons/app/splashfin.png";

    // Reads the icon from the content and sets it; a missing or unreadable
    // file leaves the window without one (logged as a warning).
    static bool Apply(Platform::Window& window);
};

}  // namespace Pellmoor::Splashfin
