#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonKeyShortcut.h"
#include "ui/UiFixture.h"

using namespace Pellmoor::Platform;

namespace {

class ButtonKeyShortcutFixture : public UiFixture {
protected:
    // A button that closes its own panel when pressed, with an Escape shortcut.
    Button* CloseButton(const char* name, int& presses) {
        Image* image = MakeImage(name, canvas->transform(), {540, 960}, {100, 100});
        auto* button = image->gameObject()->AddComponent<Button>();
        image->gameObject()->AddComponent<ButtonKeyShortcut>();
        GameObject* go = image->gameObject();
        button->onClick.AddListener([go, &presses] {
            ++presses;
            go->SetActive(false);
        });
        return button;
    }
    void Press(KeyCode key) {
        Input::InjectKey(key, true);
        Input::InjectKey(key, false);
        Frames(2);
    }
    Canvas* canvas = nullptr;
};

}  // namespace

// A dialog opened over a screen takes Escape first; closing it does not
// also close the screen in the same frame; the next Escape does. A
// shortcut that takes only Return ignores Escape.
TEST_F(ButtonKeyShortcutFixture, EscapeClosesTheLatestOpenedOnePerPress) {
    canvas = MakeCanvas();
    int screenPresses = 0, dialogPresses = 0;
    Button* screen = CloseButton("ScreenClose", screenPresses);
    Frames(1);
    Button* dialog = CloseButton("DialogClose", dialogPresses);
    Frames(1);

    Press(KeyCode::Escape);
    EXPECT_EQ(dialogPresses, 1);
    EXPECT_EQ(screenPresses, 0);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    Press(KeyCode::Escape);
    EXPECT_EQ(screenPresses, 1);

    // Opened again, the screen's button is the latest: it takes the key.
    screen->gameObject()->SetActive(true);
    Frames(1);
    dialog->gameObject()->GetComponent<ButtonKeyShortcut>()->escapeKey = false;
    dialog->gameObject()->GetComponent<ButtonKeyShortcut>()->returnKey = true;
    dialog->gameObject()->SetActive(true);
    Frames(1);
    Press(KeyCode::Escape);
    EXPECT_EQ(screenPresses, 2);
    EXPECT_EQ(dialogPresses, 1);
    Press(KeyCode::KeypadEnter);
    EXPECT_EQ(dialogPresses, 2);
}

// A controller's B is back like Escape; both at once still press one button.
TEST_F(ButtonKeyShortcutFixture, ControllerBGoesBackLikeEscape) {
    canvas = MakeCanvas();
    int screenPresses = 0, dialogPresses = 0;
    CloseButton("ScreenClose", screenPresses);
    Frames(1);
    CloseButton("DialogClose", dialogPresses);
    Frames(1);
    Input::InjectGamepadConnected(true);
    Input::InjectGamepadButton(GamepadButton::B, true);
    Input::InjectKey(KeyCode::Escape, true);
    Frames(1);
    Input::InjectGamepadButton(GamepadButton::B, false);
    Input::InjectKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(dialogPresses, 1);
    EXPECT_EQ(screenPresses, 0);
    Input::InjectGamepadButton(GamepadButton::B, true);
    Input::InjectGamepadButton(GamepadButton::B, false);
    Frames(2);
    EXPECT_EQ(screenPresses, 1);
}
