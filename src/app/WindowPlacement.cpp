/*
 * Carries the window's place between the key-value store and SDL. Read turns the stored integers
 * into a checked Placement, Restore applies the parts that pass, and Remember writes the current
 * state back under the same keys.
 */
#include "app/WindowPlacement.h"

#include <SDL.h>

#include "platform/render/Window.h"
#include "platform/storage/KeyValueStore.h"
#include "services/TextKeys.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
constexpr int kMinSize = 64;
constexpr int kMaxSize = 16384;
// Lies far outside the range Read accepts, so a missing coordinate fails the same check as a bad
// one.
constexpr int kUnset = -1000000;

bool TouchesADisplay(int x, int y, int width, int height) {
    const int displays = SDL_GetNumVideoDisplays();
    const SDL_Rect window{x, y, width, height};
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_HasIntersection(&bounds, &window)) return true;
    }
    return false;
}
}  // namespace

WindowPlacement::Placement WindowPlacement::Read(const KeyValueStore& store) {
    Placement p;
    p.width = store.GetInt(TextKeys::WINDOW_WIDTH, 0);
    p.height = store.GetInt(TextKeys::WINDOW_HEIGHT, 0);
    p.hasSize = p.width >= kMinSize && p.height >= kMinSize && p.width <= kMaxSize && p.height <= kMaxSize;
    p.x = store.GetInt(TextKeys::WINDOW_X, kUnset);
    p.y = store.GetInt(TextKeys::WINDOW_Y, kUnset);
    // Negative coordinates are valid: x = -1920 is a window on a monitor left of the main one.
    // Without a valid size the position is dropped too.
    p.hasPosition = p.hasSize && p.x > -kMaxSize && p.x < kMaxSize && p.y > -kMaxSize && p.y < kMaxSize;
    p.fullscreen = store.GetInt(TextKeys::WINDOW_FULLSCREEN, 0) == 1;
    return p;
}

void WindowPlacement::Restore(const KeyValueStore& store, Window& window, bool keepSize) {
    const Placement p = Read(store);
    SDL_Window* sdl = window.sdlWindow();
    if (!sdl) return;
    int width = window.windowWidth(), height = window.windowHeight();
    if (p.hasSize && !keepSize) {
        SDL_SetWindowSize(sdl, p.width, p.height);
        width = p.width;
        height = p.height;
    }
    // Tested with the size just applied, or the window's own when the stored one was not used.
    if (p.hasPosition && TouchesADisplay(p.x, p.y, width, height)) SDL_SetWindowPosition(sdl, p.x, p.y);
    // Comes last, so the windowed size and position are already set when fullscreen begins.
    if (p.fullscreen) window.SetFullscreen(true);
}

void WindowPlacement::Remember(KeyValueStore& store, const Window& window) {
    SDL_Window* sdl = window.sdlWindow();
    if (!sdl) return;
    store.SetInt(TextKeys::WINDOW_FULLSCREEN, window.fullscreen() ? 1 : 0);
    // Returning here keeps the windowed size and position stored earlier.
    if (window.fullscreen()) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(sdl, &x, &y);
    store.SetInt(TextKeys::WINDOW_X, x);
    store.SetInt(TextKeys::WINDOW_Y, y);
    store.SetInt(TextKeys::WINDOW_WIDTH, window.windowWidth());
    store.SetInt(TextKeys::WINDOW_HEIGHT, window.windowHeight());
}

}  // namespace Pellmoor::Splashfin
