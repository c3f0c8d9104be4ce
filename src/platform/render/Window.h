#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

union SDL_Event;
struct SDL_Window;

namespace Pellmoor::Platform {

// The game's window and its OpenGL 3.3 core context (SDL2). There is at most
// one; headless runs never open it and Get() reads null.
//
// As an engine system it pumps the SDL events first thing every frame: a quit
// request asks the engine to stop, focus changes reach every behaviour's
// OnApplicationFocus, size changes update width()/height(), F11 toggles
// fullscreen, and every event (those included) goes to the handlers
// registered with AddEventHandler, in registration order.
class Window : public EngineSystem {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    // Opens the window (resizable, portrait 540 x 960 by default) with a GL
    // context made current. False (logged) when there is no display or no
    // GL 3.3; an open window is resized instead.
    static bool Open(int width = 540, int height = 960, const std::string& title = "Splashfin");
    // Closes the window and destroys the GL context.
    static void Close();
    static Window* Get();
    // Changes whenever a GL context is created; 0 while there is none. GPU
    // objects remember the generation they were made in.
    static uint32_t contextGeneration();

    // Handlers may be added before the window opens; returns an id for RemoveEventHandler.
    static int AddEventHandler(EventHandler handler);
    static void RemoveEventHandler(int id);

    // The drawable size in pixels (above the window size on high-density screens).
    int width() const { return _width; }
    int height() const { return _height; }
    // The window size in screen coordinates (what mouse events use).
    int windowWidth() const;
    int windowHeight() const;

    bool fullscreen() const { return _fullscreen; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
    bool vsync() const { return _vsync; }
    void SetVSync(bool on);
    // The window's icon (task bar, title bar) from a straight-alpha RGBA
    // picture. False (logged) when the sizes do not match the pixels.
    bool SetIcon(const std::vector<uint8_t>& rgba, int width, int height);
    void SetTitle(const std::string& title);
    // Shows the finished frame.
    void Present();
    SDL_Window* sdlWindow() const { return _window; }

    int SystemOrder() const override { return -100; }
    void OnFrameStart() override;
    // What the pump does with one event; public so tests can feed events.
    void HandleEvent(const SDL_Event& event);

    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

private:
    Window() = default;
    void RefreshSize();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _width = 0;
    int _height = 0;
    bool _fullscreen = false;
    bool _vsync = true;
};

}  // namespace Pellmoor::Platform
