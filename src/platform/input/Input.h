#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

union SDL_Event;

namespace Pellmoor::Platform {

// Keys, with the values of SDL's key codes (so an SDL key code can be cast
// to a KeyCode and back).
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    F1 = (1 << 30) | 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Insert = (1 << 30) | 73,
    Home = (1 << 30) | 74,
    PageUp = (1 << 30) | 75,
    End = (1 << 30) | 77,
    PageDown = (1 << 30) | 78,
    RightArrow = (1 << 30) | 79,
    LeftArrow = (1 << 30) | 80,
    DownArrow = (1 << 30) | 81,
    UpArrow = (1 << 30) | 82,
    KeypadEnter = (1 << 30) | 88,
    LeftControl = (1 << 30) | 224,
    LeftShift = (1 << 30) | 225,
    LeftAlt = (1 << 30) | 226,
    RightControl = (1 << 30) | 228,
    RightShift = (1 << 30) | 229,
    RightAlt = (1 << 30) | 230,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are pixels with the origin at the
// bottom-left corner of the screen.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    Vector2 rawPosition;    // where the finger went down
    TouchPhase phase = TouchPhase::Began;
};

// Buttons of a game controller (SDL's order).
enum class GamepadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};

// Something typed this frame, in order: committed text, or an editing key
// (Backspace, Delete, arrows, Home, End, Return, Escape; repeats included;
// A stands for Ctrl+A, select all).
struct TextInputEvent {
    KeyCode key = KeyCode::None;  // None: `text` holds committed UTF-8 text
    std::string text;
};

// Mouse, touch, keyboard and game-controller state, fed by the window's SDL
// events (or by tests through the Inject functions). Edge states (…Down,
// …Up, touch phases, text typed) belong to one frame: they are reset when the
// frame starts and then the events received for it are applied. A press and
// a release of the same button or finger that arrive within one frame are
// spread over two frames, so no press is ever lost.
//
// Positions are pixels, origin bottom-left (see Display for the size).
// Mouse buttons: 0 left, 1 right, 2 middle. Mouse events that SDL makes up
// from touches are ignored (touches are reported as touches).
class Input {
public:
    // Keyboard.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(int32_t sdlKey) { return GetKey(static_cast<KeyCode>(sdlKey)); }
    static bool GetKeyDown(int32_t sdlKey) { return GetKeyDown(static_cast<KeyCode>(sdlKey)); }
    static bool GetKeyUp(int32_t sdlKey) { return GetKeyUp(static_cast<KeyCode>(sdlKey)); }
    static bool anyKey();
    static bool anyKeyDown();

    // Mouse.
    static Vector2 mousePosition();
    static Vector2 mouseDelta();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Where the button last went down. A press and a move that arrive in one
    // frame leave mousePosition() at the end of the move; this keeps the start.
    static Vector2 mousePressPosition(int button);

    // Touches, in the order the fingers went down.
    static int touchCount();
    // The touch at index (0..touchCount-1); a bad index logs an error and
    // gives an ended touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Game controllers (the first one connected is used).
    static int gamepadCount();
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    // The left stick, up positive, with the radial dead zone applied and
    // rescaled so it still reaches 1.
    static Vector2 gamepadLeftStick();
    static float stickDeadZone();
    static void SetStickDeadZone(float deadZone);
    // Rumbles the first controller (strengths 0..1); false when there is no
    // controller or it cannot rumble.
    static bool Rumble(float lowFrequency, float highFrequency, int milliseconds);
    // The last accepted rumble request (tests read it).
    struct RumbleRequest {
        float low = 0;
        float high = 0;
        int milliseconds = 0;
    };
    static RumbleRequest lastRumble();
    // Opens the controllers SDL already knows (after a reset).
    static void OpenConnectedGamepads();

    // "Horizontal" and "Vertical": keyboard (A/D, W/S and the arrows) plus
    // the left stick, as one vector no longer than 1 (so diagonals are
    // normalised). "Mouse X"/"Mouse Y": the mouse movement in pixels. Other
    // names log an error once and read 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
    static Vector2 moveAxes();

    // Text input (for text fields): SDL text input runs while started.
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputActive();
    // Where the candidate window of an input method should appear (pixels,
    // bottom-left origin).
    static void SetTextInputRect(float x, float y, float width, float height);
    static const std::vector<TextInputEvent>& textEvents();
    // Text being composed by an input method (not committed yet).
    static const std::string& compositionString();
    static int compositionCursor();

    static bool hasFocus();

    // Feeding. HandleEvent applies a window event to the current frame;
    // Inject queues an event for the next frame start (or the current
    // frame when the frame loop has not started it yet).
    static void HandleEvent(const SDL_Event& event);
    static void Inject(const SDL_Event& event);
    static void InjectKey(KeyCode key, bool down, bool repeat = false);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButton(int button, bool down, Vector2 position);
    static void InjectMouseScroll(Vector2 delta);
    // phase Began, Moved, Ended or Canceled (Stationary is implied).
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void InjectText(std::string_view utf8);
    static void InjectComposition(std::string_view utf8, int cursor);
    // A connected controller for tests (no SDL device behind it).
    static void InjectGamepadConnected(bool connected);
    // axis 0 left x, 1 left y (up positive); value -1..1.
    static void InjectGamepadAxis(int axis, float value);
    static void InjectGamepadButton(GamepadButton button, bool down);
    // Headless focus change: also reaches every behaviour's
    // OnApplicationFocus (with a window, the window does that itself).
    static void InjectFocus(bool hasFocus);

    // Frame loop: starts the frame's edge states (called by the input
    // system; harmless to call again within a frame).
    static void BeginFrame();
    // Forgets all state (tests, re-installation).
    static void Reset();
    // True once SDL's video and controller parts are in use (not headless).
    static void SetSdlAvailable(bool available);
};

}  // namespace Pellmoor::Platform
