#include "platform/render/Window.h"

#include <algorithm>

#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PhaseTimes.h"
#include "platform/scene/World.h"

namespace Pellmoor::Platform {

namespace {
// Not destroyed at exit: an open window stays open until Close (closing it
// from a static destructor would unload the GL driver under code that may
// still refer to it). The process's end takes the window with it.
std::unique_ptr<Window>& Instance() {
    static auto* window = new std::unique_ptr<Window>();
    return *window;
}
uint32_t g_generation = 0;
uint32_t g_nextGeneration = 0;

struct HandlerEntry {
    int id;
    Window::EventHandler handler;
};
std::vector<HandlerEntry>& Handlers() {
    static auto* handlers = new std::vector<HandlerEntry>();
    return *handlers;
}
int g_nextHandlerId = 0;
}  // namespace

Window* Window::Get() { return Instance().get(); }

uint32_t Window::contextGeneration() { return g_generation; }

namespace {
// A window larger than the display shows nothing more and can cost gigabytes
// of frame memory: it is scaled down (keeping its shape) to the display's
// usable area, and that is said once.
void FitDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w < 1 || usable.h < 1) return;
    if (width <= usable.w && height <= usable.h) return;
    const double scale = std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
    const int fittedWidth = std::max(1, static_cast<int>(width * scale));
    const int fittedHeight = std::max(1, static_cast<int>(height * scale));
    static bool reported = false;
    if (!reported) {
        reported = true;
        Log::Info("window: " + std::to_string(width) + "x" + std::to_string(height) + " does not fit the display (" +
                  std::to_string(usable.w) + "x" + std::to_string(usable.h) + "); opening " +
                  std::to_string(fittedWidth) + "x" + std::to_string(fittedHeight));
    }
    width = fittedWidth;
    height = fittedHeight;
}
}  // namespace

bool Window::Open(int width, int height, const std::string& title) {
    PhaseTimes::Scope timing("window and GL context");
    if (width < 1 || height < 1) {
        Log::Error("window: " + std::to_string(width) + "x" + std::to_string(height) +
                   " is not a window size; opening 540x960");
        width = 540;
        height = 960;
    }
    if (Window* open = Get()) {
        FitDisplay(width, height);
        SDL_SetWindowSize(open->_window, width, height);
        open->SetTitle(title);
        open->RefreshSize();
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: no video device: ") + SDL_GetError());
        return false;
    }
    FitDisplay(width, height);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    SDL_Window* sdl = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl) {
        Log::Error(std::string("window: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdl);
    if (!context) {
        Log::Error(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(sdl);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(sdl, context);
    std::unique_ptr<Window> window(new Window());
    window->_window = sdl;
    window->_context = context;
    g_generation = ++g_nextGeneration;
    window->SetVSync(true);
    window->RefreshSize();
    Instance() = std::move(window);
    Engine::Get().AddSystem(Get());
    return true;
}

void Window::Close() {
    if (Window* w = Get()) Engine::Get().RemoveSystem(w);
    Instance().reset();
}

Window::~Window() {
    g_generation = 0;
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::AddEventHandler(EventHandler handler) {
    const int id = ++g_nextHandlerId;
    Handlers().push_back({id, std::move(handler)});
    return id;
}

void Window::RemoveEventHandler(int id) {
    auto& handlers = Handlers();
    for (auto it = handlers.begin(); it != handlers.end(); ++it)
        if (it->id == id) {
            handlers.erase(it);
            return;
        }
}

int Window::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return w;
}

int Window::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return h;
}

void Window::RefreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    _width = w > 0 ? w : 1;
    _height = h > 0 ? h : 1;
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("window: cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    _fullscreen = on;
    RefreshSize();
}

bool Window::SetIcon(const std::vector<uint8_t>& rgba, int width, int height) {
    if (!_window || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Warning("window: the icon's pixels do not match its size; no icon set");
        return false;
    }
    // SDL copies the pixels: the surface only lends them for this call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("window: cannot make the icon: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
    return true;
}

void Window::SetVSync(bool on) {
    // Some drivers refuse; the frame-rate cap still limits the loop then.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
    _vsync = on;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(_window, title.c_str()); }

void Window::Present() { SDL_GL_SwapWindow(_window); }

void Window::OnFrameStart() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // Without a window manager a fullscreen change resizes the window some
    // time after SDL_SetWindowFullscreen returns and sends no size event, so
    // the size read right after it is stale and the picture stays offset.
    // Reading the drawable size every frame is one cheap query; the canvases
    // and the viewport follow it on the same frame.
    RefreshSize();
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: Engine::Get().RequestQuit(); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: World::Get().BroadcastFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: World::Get().BroadcastFocus(false); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: RefreshSize(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
            break;
        default: break;
    }
    // A copy: handlers may add or remove handlers.
    const std::vector<HandlerEntry> handlers = Handlers();
    for (const HandlerEntry& h : handlers)
        if (h.handler) h.handler(event);
}

}  // namespace Pellmoor::Platform
