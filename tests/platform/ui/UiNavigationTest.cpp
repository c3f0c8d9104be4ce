#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiNavigation.h"

using namespace Pellmoor::Platform;

namespace {

// A menu of five buttons on a 1080x1920 canvas:
//
//        Top (540,1500)
//   Left (300,1000)  Middle (540,1000)  Right (780,1000)
//        Low (540,500)   <- covered by an overlay when `covered`
class UiNavigationTest : public UiFixture {
protected:
    void Build(bool covered = false) {
        canvas = MakeCanvas()->transform();
        top = MakeButton("Top", {540, 1500});
        left = MakeButton("Left", {300, 1000});
        middle = MakeButton("Middle", {540, 1000});
        right = MakeButton("Right", {780, 1000});
        low = MakeButton("Low", {540, 500});
        if (covered) MakeImage("Overlay", canvas, {540, 500}, {600, 300});
        Frames(1);
    }
    Button* MakeButton(const std::string& name, Vector2 centre) {
        Image* image = MakeImage(name, canvas, centre, {200, 120});
        auto* button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    void Key(KeyCode key) {
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    }
    std::string Focused() const {
        Selectable* s = UiNavigation::focused();
        return s ? s->gameObject()->name() : "(none)";
    }

    Transform* canvas = nullptr;
    Button *top = nullptr, *left = nullptr, *middle = nullptr, *right = nullptr, *low = nullptr;
    std::vector<std::string> clicks;
};

}  // namespace

// Tab walks the menu in reading order and then to no focus; Shift+Tab walks
// back. A button under an overlay is never reached.
TEST_F(UiNavigationTest, TabWalksReachableButtonsInReadingOrder) {
    Build(true);
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        Key(KeyCode::Tab);
        order.push_back(Focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Top", "Left", "Middle", "Right", "(none)"}));
    Input::InjectKey(KeyCode::LeftShift, true);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "Right");
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "Middle");
    Input::InjectKey(KeyCode::LeftShift, false);
}

// Arrows and the d-pad go to the nearest button that way and stop at the
// edge; Return and A press the focused one; a mouse press hides the focus.
TEST_F(UiNavigationTest, DirectionsMoveToTheNearestAndSubmitPresses) {
    Build();
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "(none)") << "arrows without a shown focus belong to steering";
    Key(KeyCode::Tab);
    ASSERT_EQ(Focused(), "Top");
    const std::vector<std::pair<KeyCode, std::string>> walk = {
        {KeyCode::DownArrow, "Middle"}, {KeyCode::LeftArrow, "Left"}, {KeyCode::LeftArrow, "Left"},
        {KeyCode::RightArrow, "Middle"}, {KeyCode::RightArrow, "Right"}, {KeyCode::DownArrow, "Low"},
        {KeyCode::UpArrow, "Middle"}};
    for (const auto& [key, expected] : walk) {
        Key(key);
        EXPECT_EQ(Focused(), expected);
    }
    Key(KeyCode::Return);
    Input::InjectGamepadConnected(true);
    Input::InjectGamepadButton(GamepadButton::DpadUp, true);
    Frames(1);
    Input::InjectGamepadButton(GamepadButton::DpadUp, false);
    Frames(1);
    EXPECT_EQ(Focused(), "Top");
    Input::InjectGamepadButton(GamepadButton::A, true);
    Frames(1);
    Input::InjectGamepadButton(GamepadButton::A, false);
    Frames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Middle", "Top"}));
    ASSERT_NE(UiNavigation::focusFrame(), nullptr);
    EXPECT_EQ(UiNavigation::focusFrame()->transform()->parent(), top->transform());

    MouseDown({100, 100});
    MouseUp({100, 100});
    EXPECT_FALSE(UiNavigation::focusShown());
    EXPECT_EQ(UiNavigation::focusFrame(), nullptr);
}

// A focused button that goes away (its screen closes) drops the focus, so
// the arrow keys steer again.
TEST_F(UiNavigationTest, AFocusThatGoesAwayGivesTheArrowsBack) {
    Build();
    Key(KeyCode::Tab);
    ASSERT_TRUE(UiNavigation::focusShown());
    top->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_FALSE(UiNavigation::focusShown());
}
