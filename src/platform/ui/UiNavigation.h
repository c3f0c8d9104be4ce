#pragma once
#include <vector>

namespace Pellmoor::Platform {

class GameObject;
class Selectable;

// Menus by keyboard and game controller. Tab and Shift+Tab step through the
// selectables a player can reach in reading order (top to bottom, then left
// to right) and, past the last one, to no focus at all, which hands the
// arrow keys back to steering; the d-pad and, once a focus is shown, the
// arrow keys move to the nearest reachable selectable in that direction;
// Return, keypad Enter or the controller's A press the focused one (a
// button clicks, a toggle flips); a focused slider takes left and right
// for its value. The focused selectable is the event
// system's selection and carries a frame drawn around it, so the focus is
// always visible. Any mouse or touch press hides it again.
//
// Reachable means what a pointer could press now: active, enabled and
// interactable, with its own rectangle topmost at its centre, so buttons
// under an overlay or another screen are skipped.
//
// While a focus is shown, the arrow keys belong to the menu; the keyboard
// joystick reads only W, A, S and D (focusShown() tells it).
class UiNavigation {
public:
    UiNavigation() = delete;

    // One frame of navigation (the UI system calls it after the pointers).
    static void Process();

    static std::vector<Selectable*> Reachable();
    static Selectable* focused();
    static bool focusShown();
    // Focuses a selectable and shows the focus (a menu opening for a
    // keyboard or controller player); null hides the focus.
    static void Focus(Selectable* selectable);
    // The frame around the focused selectable (null while none is shown).
    static GameObject* focusFrame();

    static void Reset();
};

}  // namespace Pellmoor::Platform
