#pragma once

namespace Pellmoor::Platform {
class KeyValueStore;
class Window;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// The window's size, position and fullscreen switch, kept in the profile
// between runs (the window keys of TextKeys). A stored place is used only
// where it still fits: a size out of the command line's range is ignored,
// and a position whose window would not touch any connected display (a
// monitor unplugged since) leaves the window where the system puts it.
class WindowPlacement {
public:
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
        bool hasPosition = false;
        bool hasSize = false;
        bool fullscreen = false;
    };

    // What the store holds, checked (no window needed).
    static Placement Read(const Platform::KeyValueStore& store);
    // Applies the stored placement; keepSize leaves a size given on the
    // command line alone.
    static void Restore(const Platform::KeyValueStore& store, Platform::Window& window, bool keepSize);
    // Stores the window's placement (size and position only while it is not
    // fullscreen, so leaving fullscreen next time goes back to them).
    static void Remember(Platform::KeyValueStore& store, const Platform::Window& window);
};

}  // namespace Pellmoor::Splashfin
