/*
 * Hooks Input into the engine's frame loop and, unless headless, into SDL's controllers and the
 * window's events, so that each frame starts by resetting the edge states.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"

namespace Pellmoor::Platform {

InputSystem& InputSystem::Get() {
    static InputSystem system;
    return system;
}

void InputSystem::Install(bool headless) {
    _headless = headless;
    Input::Reset();
    Input::SetSdlAvailable(!headless);
    if (!headless) {
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Error(std::string("Input: game controllers are not available: ") + SDL_GetError());
        Input::OpenConnectedGamepads();
        static int handler = -1;
        // The static keeps the handler across installs, so installing again does not register a
        // second one that would apply each event twice.
        if (handler < 0) handler = Window::AddEventHandler([](const SDL_Event& e) { Input::HandleEvent(e); });
        _textInputQuieted = false;
    }
    Engine::Get().AddSystem(this);
}

void InputSystem::OnFrameStart() {
    // SDL starts text input with its video part; text fields start it when
    // they take the keyboard.
    if (!_headless && !_textInputQuieted && Window::Get()) {
        // Done once per install, and not before a window exists.
        _textInputQuieted = true;
        if (!Input::textInputActive()) SDL_StopTextInput();
    }
    Input::BeginFrame();
}

}  // namespace Pellmoor::Platform
