/*
 * Feeds touches, mouse, keys and a controller into an on-screen joystick and checks the axes that
 * come out. A press inside the area moves the background under the finger, and the offset from
 * that point divided by handleRange gives the axes, limited to length 1. With the range set to
 * 150, a drag of 75 reads 0.5. Keys and the controller stick feed the same axes while no finger
 * holds the joystick. Input is injected first and takes effect when a frame runs, so each check
 * follows a Frames call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "ui/UiFixture.h"

using namespace Pellmoor::Platform;

namespace {

// The lower half of the screen is the joystick's area; the background and
// its handle start hidden.
class JoystickFixture : public UiFixture {
protected:
    // The area covers x 0 to 1080 and y 0 to 960, and its clear colour leaves it invisible while
    // it still receives touches. The background's place at (540, 300) matters later: it is where
    // the stick rests when no finger has moved it.
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* area = MakeImage("Joystick", canvas->transform(), {540, 480}, {1080, 960});
        area->color = Color::clear();
        joystick = area->gameObject()->AddComponent<Joystick>();
        Image* bg = MakeImage("Background", area->transform(), {540, 300}, {300, 300});
        Image* knob = MakeImage("Handle", bg->transform(), {150, 150}, {120, 120});
        joystick->background = bg->rectTransform();
        joystick->handle = knob->rectTransform();
        // The drag distances in the tests are chosen against this range, so changing it changes
        // nearly every expected axis value.
        joystick->handleRange = 150;
        joystick->deadZone = 0.1f;
        Frames(1);
    }
    // Runs one frame per phase. A test that needs several phases within one frame must call
    // InjectTouch directly.
    void Touch(int finger, TouchPhase phase, Vector2 p) {
        Input::InjectTouch(finger, phase, p);
        Frames(1);
    }
    Joystick* joystick = nullptr;
};

}  // namespace

TEST_F(JoystickFixture, AppearsWhereTouchedAndDraggingGivesAxesNoLongerThanOne) {
    EXPECT_FALSE(joystick->background->gameObject()->activeSelf());
    Touch(0, TouchPhase::Began, {300, 400});
    ASSERT_TRUE(joystick->background->gameObject()->activeSelf());
    EXPECT_NEAR(joystick->background->position().x, 300, 1e-3f);
    EXPECT_NEAR(joystick->background->position().y, 400, 1e-3f);
    EXPECT_EQ(joystick->Direction(), Vector2::zero());

    Touch(0, TouchPhase::Moved, {375, 400});  // half the range to the right
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(joystick->Vertical(), 0.0f, 1e-4f);
    EXPECT_NEAR(joystick->handle->position().x, 375, 1e-3f);

    // The offset is (3000, 4000), with length 5000, so the direction is (0.6, 0.8). Limiting by
    // length keeps the angle; limiting each axis on its own would give (1, 1).
    Touch(0, TouchPhase::Moved, {300 + 3000, 400 + 4000});  // far outside the area and the screen
    Vector2 d = joystick->Direction();
    EXPECT_NEAR(d.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(d.x, 0.6f, 1e-4f);
    EXPECT_NEAR(d.y, 0.8f, 1e-4f);
    EXPECT_LE(std::fabs(joystick->Horizontal()), 1.0f);
    // The handle stops at the edge of its range.
    EXPECT_NEAR((joystick->handle->position() - joystick->background->position()).magnitude(), 150, 1e-2f);

    // The release happens far outside the area and must still reach the joystick, or it would stay
    // deflected.
    Touch(0, TouchPhase::Ended, {3300, 4400});
    EXPECT_EQ(joystick->Direction(), Vector2::zero());
    EXPECT_FALSE(joystick->background->gameObject()->activeSelf());
}

// 10 of 150 is about 0.07 and reads zero, while 30 of 150 reads the full 0.2. The value is not
// rescaled to start from zero at the edge of the dead zone, which would give about 0.11. Both
// moves are shorter than the drag threshold of 50, so steering cannot wait for the event system to
// call it a drag.
TEST_F(JoystickFixture, SmallDeflectionsInsideTheDeadZoneReadZero) {
    EventSystem::SetPixelDragThreshold(50);  // the joystick follows from the first pixel anyway
    Touch(0, TouchPhase::Began, {500, 500});
    Touch(0, TouchPhase::Moved, {510, 500});  // 10 of 150: inside the 0.1 dead zone
    EXPECT_EQ(joystick->Direction(), Vector2::zero());
    Touch(0, TouchPhase::Moved, {530, 500});
    EXPECT_NEAR(joystick->Horizontal(), 0.2f, 1e-4f);
}

// The second finger's move and its release must both leave the first finger in charge. The first
// finger then moves 150 up, the whole range, and reads 1.
TEST_F(JoystickFixture, OnlyTheFingerThatPressedItSteersIt) {
    Touch(0, TouchPhase::Began, {500, 500});
    Touch(1, TouchPhase::Began, {200, 300});  // a second finger in the area
    Touch(1, TouchPhase::Moved, {200, 100});
    EXPECT_EQ(joystick->Direction(), Vector2::zero());
    Touch(1, TouchPhase::Ended, {200, 100});
    EXPECT_TRUE(joystick->isDragging());
    Touch(0, TouchPhase::Moved, {500, 650});
    EXPECT_NEAR(joystick->Vertical(), 1.0f, 1e-4f);
}

// What counts is where the finger went down; the area's top edge is at y 960.
TEST_F(JoystickFixture, TouchesOutsideTheAreaDoNothing) {
    Touch(0, TouchPhase::Began, {540, 1500});  // upper half: not the joystick
    Touch(0, TouchPhase::Moved, {700, 1500});
    EXPECT_FALSE(joystick->isDragging());
    EXPECT_EQ(joystick->Direction(), Vector2::zero());
}

// The keys are all held together for one frame, and expected is the resulting Direction.
struct KeyCase {
    std::vector<KeyCode> keys;
    Vector2 expected;
};

class JoystickKeys : public JoystickFixture, public ::testing::WithParamInterface<KeyCase> {};

// The keys are let go at the end to check that the axes return to zero at once, with no value
// carried over. The small allowance on the length covers float rounding.
TEST_P(JoystickKeys, KeyboardFeedsTheSameAxesWithDiagonalsNormalised) {
    for (KeyCode k : GetParam().keys) Input::InjectKey(k, true);
    Frames(1);
    Vector2 d = joystick->Direction();
    EXPECT_NEAR(d.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(d.y, GetParam().expected.y, 1e-4f);
    EXPECT_LE(d.magnitude(), 1.0f + 1e-6f);
    for (KeyCode k : GetParam().keys) Input::InjectKey(k, false);
    Frames(1);
    EXPECT_EQ(joystick->Direction(), Vector2::zero());
}

// Each component of (1, 1) scaled to length 1, about 0.7071.
const float kDiag = std::sqrt(0.5f);
// Holding W with the up arrow and D with the right arrow gives the same result as W and D, so
// doubled keys add nothing. Opposite keys cancel to zero.
INSTANTIATE_TEST_SUITE_P(
    JoystickKeyCases, JoystickKeys,
    ::testing::Values(KeyCase{{KeyCode::W}, {0, 1}}, KeyCase{{KeyCode::LeftArrow}, {-1, 0}},
                      KeyCase{{KeyCode::W, KeyCode::D}, {kDiag, kDiag}},
                      KeyCase{{KeyCode::DownArrow, KeyCode::A}, {-kDiag, -kDiag}},
                      KeyCase{{KeyCode::W, KeyCode::UpArrow, KeyCode::D, KeyCode::RightArrow}, {kDiag, kDiag}},
                      KeyCase{{KeyCode::A, KeyCode::D}, {0, 0}}));

// Letters typed into a text field (a name with a W in it) do not steer.
TEST_F(JoystickFixture, KeysTypedIntoATextFieldDoNotSteer) {
    // W stays down throughout. It is ignored while text input is active and steers as soon as text
    // input stops, without a new press.
    Input::StartTextInput();
    Input::InjectKey(KeyCode::W, true);
    Frames(1);
    EXPECT_EQ(joystick->Direction(), Vector2::zero());
    Input::StopTextInput();
    Frames(1);
    EXPECT_GT(joystick->Direction().y, 0.9f);
    Input::InjectKey(KeyCode::W, false);
}

TEST_F(JoystickFixture, AControllerStickAndTheKeyboardTogetherStayWithinOne) {
    Input::InjectGamepadConnected(true);
    Input::InjectGamepadAxis(0, 1.0f);
    Input::InjectGamepadAxis(1, 1.0f);  // the stick pushed into a corner
    Input::InjectKey(KeyCode::D, true);
    Frames(1);
    // Stick and key both push right, so a plain sum would be longer than 1. The bound of 0.7 sits
    // just under the 0.7071 of an even diagonal.
    EXPECT_LE(joystick->Direction().magnitude(), 1.0f + 1e-6f);
    EXPECT_GT(joystick->Direction().x, 0.7f);

    // A finger takes over from the keys and the stick.
    Touch(0, TouchPhase::Began, {500, 500});
    // D and the stick are still held here, so a horizontal reading of zero shows that they are
    // ignored, not added. The finger is 75 below its press, hence -0.5.
    Touch(0, TouchPhase::Moved, {500, 425});
    EXPECT_NEAR(joystick->Horizontal(), 0.0f, 1e-4f);
    EXPECT_NEAR(joystick->Vertical(), -0.5f, 1e-4f);
}

// The first drag is (60, 200). The unused axis has to be dropped before the length is limited: 60
// of 150 gives 0.4, while limiting first would shrink it to about 0.29.
TEST_F(JoystickFixture, AxisOptionsAndSnappingShapeTheAxes) {
    joystick->axisOptions = AxisOptions::Horizontal;
    Touch(0, TouchPhase::Began, {500, 500});
    Touch(0, TouchPhase::Moved, {560, 700});
    EXPECT_NEAR(joystick->Vertical(), 0.0f, 1e-6f);
    EXPECT_NEAR(joystick->Horizontal(), 0.4f, 1e-4f);
    Touch(0, TouchPhase::Ended, {560, 700});

    joystick->axisOptions = AxisOptions::Both;
    // Snapping turns each axis into -1, 0 or 1, so on a diagonal Horizontal and Vertical are both
    // 1 and only Direction is brought back to length 1. rawInput keeps the unsnapped 60 / 150 =
    // 0.4.
    joystick->snapX = joystick->snapY = true;
    Touch(0, TouchPhase::Began, {500, 500});
    Touch(0, TouchPhase::Moved, {560, 520});  // mostly right: snaps to (1, 0)
    EXPECT_EQ(joystick->Horizontal(), 1.0f);
    EXPECT_EQ(joystick->Vertical(), 0.0f);
    Touch(0, TouchPhase::Moved, {560, 560});  // diagonal: both snap, direction normalised
    EXPECT_EQ(joystick->Horizontal(), 1.0f);
    EXPECT_EQ(joystick->Vertical(), 1.0f);
    EXPECT_NEAR(joystick->Direction().magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(joystick->rawInput().x, 0.4f, 1e-4f);
}

// Setup has already hidden the background, so ResetStick is called after the flag is set and must
// bring it back into view.
TEST_F(JoystickFixture, AlwaysVisibleKeepsTheBackgroundShownAfterRelease) {
    joystick->alwaysVisible = true;
    joystick->ResetStick();
    EXPECT_TRUE(joystick->background->gameObject()->activeSelf());
    Touch(0, TouchPhase::Began, {200, 200});
    Touch(0, TouchPhase::Ended, {200, 200});
    EXPECT_TRUE(joystick->background->gameObject()->activeSelf());
    // It returns to where it was authored.
    EXPECT_NEAR(joystick->background->position().x, 540, 1e-3f);
    EXPECT_NEAR(joystick->background->position().y, 300, 1e-3f);
}

// A quick flick: the press and the first move reach the game in one frame.
// The stick centres where the finger (or mouse) went down and steers toward
// where it is now, for touches and for the mouse alike.
TEST_F(JoystickFixture, AFlickWhosePressAndMoveShareAFrameStillSteers) {
    // No frame runs between these calls, so the press position has to be kept apart from the
    // latest one. The offset (90, -120) is exactly 150 long and gives (0.6, -0.8).
    Input::InjectTouch(0, TouchPhase::Began, {300, 400});
    Input::InjectTouch(0, TouchPhase::Moved, {330, 360});
    Input::InjectTouch(0, TouchPhase::Moved, {390, 280});  // 90 right, 120 down of the press
    Frames(1);
    ASSERT_TRUE(joystick->isDragging());
    EXPECT_NEAR(joystick->background->position().x, 300, 1e-3f);
    EXPECT_NEAR(joystick->background->position().y, 400, 1e-3f);
    EXPECT_NEAR(joystick->Horizontal(), 0.6f, 1e-4f);
    EXPECT_NEAR(joystick->Vertical(), -0.8f, 1e-4f);
    Touch(0, TouchPhase::Ended, {390, 280});
    EXPECT_EQ(joystick->Direction(), Vector2::zero());

    // The pointer is brought to its starting place in a frame of its own, so the press and the
    // move that follow are the only mouse input in the next frame.
    Input::InjectMouseMove({700, 500});
    Frames(1);
    Input::InjectMouseButton(0, true, {700, 500});
    Input::InjectMouseMove({700, 650});
    Frames(1);
    ASSERT_TRUE(joystick->isDragging());
    EXPECT_NEAR(joystick->background->position().x, 700, 1e-3f);
    EXPECT_NEAR(joystick->background->position().y, 500, 1e-3f);
    EXPECT_NEAR(joystick->Horizontal(), 0.0f, 1e-4f);
    EXPECT_NEAR(joystick->Vertical(), 1.0f, 1e-4f);
    Input::InjectMouseButton(0, false, {700, 650});
    Frames(1);
    EXPECT_FALSE(joystick->isDragging());
}
