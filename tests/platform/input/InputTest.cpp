/*
 * Feeds made-up events into Input and checks what its getters report afterwards. An injected event
 * shows up once `Frames` has run, and edges such as key-down, key-up and recorded text last for
 * one frame, so the order of Inject calls, `Frames` and checks is what each test is about. Input
 * and Display are reached through static calls, so the fixture resets both between tests.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/input/Display.h"
#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiModule.h"
#include "scene/EngineFixture.h"

using namespace Pellmoor::Platform;

namespace {

// Installs the display size and the UI module after the base engine set-up. Tear-down resets Input
// while the engine still stands and Display after it is gone.
class InputFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The pixel values expected in the mouse and finger test are worked out from this 1080 by
        // 1920 size.
        Display::SetSize(1080, 1920);
        UiModule::Install(true);
    }
    void TearDown() override {
        Input::Reset();
        EngineFixture::TearDown();
        Display::Reset();
    }
};

// Keeps every focus callback in order, so a test can spot a missing, doubled or swapped one.
class InputFocusProbe : public Behaviour {
    PELLMOOR_OBJECT(InputFocusProbe, Behaviour)
public:
    std::vector<bool> seen;
    void OnApplicationFocus(bool hasFocus) override { seen.push_back(hasFocus); }
};

}  // namespace

TEST_F(InputFixture, KeyEdgesLastOneFrameAndAPressAndReleaseInOneFrameAreSpreadOverTwo) {
    Input::InjectKey(KeyCode::Space, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Frames(1);
    // The key is still held, but the down edge belonged to the frame before.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Input::InjectKey(KeyCode::Space, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    // Both events arrive before one frame. The release is held back to the next frame, so a quick
    // tap still gives a down edge and then an up edge.
    Input::InjectKey(KeyCode::A, true);
    Input::InjectKey(KeyCode::A, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(SDLK_a));  // SDL key codes work as well
}

TEST_F(InputFixture, TouchPhasesRunBeganStationaryMovedEndedAndEndedTouchesGo) {
    Input::InjectTouch(3, TouchPhase::Began, {100, 200});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectTouch(3, TouchPhase::Moved, {130, 240});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous position, (130 - 100, 240 - 200), while
    // `rawPosition` stays where the touch began.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 40));
    EXPECT_EQ(Input::GetTouch(0).rawPosition, Vector2(100, 200));
    Input::InjectTouch(3, TouchPhase::Ended, {130, 240});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame so that code polling once per frame can see it,
    // then it is dropped.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    LogCapture capture;
    // An index past the last touch gives a touch in the Ended phase and logs an error.
    Touch none = Input::GetTouch(5);
    EXPECT_EQ(none.phase, TouchPhase::Ended);
    EXPECT_TRUE(capture.ContainsError("GetTouch"));
}

TEST_F(InputFixture, SdlEventsArriveInPixelsFromTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 0;  // SDL's top row
    Input::Inject(e);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The position is the centre of the pixel and y is flipped: x = 100 + 0.5, y = 1920 - 0 - 0.5.
    EXPECT_NEAR(Input::mousePosition().x, 100.5f, 1e-4f);
    EXPECT_NEAR(Input::mousePosition().y, 1919.5f, 1e-4f);

    // Mouse events SDL makes up from touches are not mouse input.
    SDL_Event fake{};
    fake.type = SDL_MOUSEBUTTONDOWN;
    fake.button.button = SDL_BUTTON_RIGHT;
    fake.button.which = SDL_TOUCH_MOUSEID;
    Input::Inject(fake);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 987654321;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    Input::Inject(finger);
    Frames(1);
    // Button 1 is the right one, which would be down here if the made-up mouse event had counted.
    EXPECT_FALSE(Input::GetMouseButton(1));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // small ids, whatever SDL's are
    // SDL gives finger positions as fractions from the top left: 0.25 * 1080 = 270 and (1 - 0.75)
    // * 1920 = 480.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 270, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 480, 1e-3f);
}

TEST_F(InputFixture, AxesCombineKeysAndStickWithinLengthOne) {
    // Two keys give (1, 1), whose length is about 1.41. Scaling it back to length one leaves 0.707
    // on each axis, so diagonal movement is no faster than straight movement.
    Input::InjectKey(KeyCode::W, true);
    Input::InjectKey(KeyCode::D, true);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), std::sqrt(0.5f), 1e-5f);
    // Both keys are let go first, so that the values below come from the stick alone.
    Input::InjectKey(KeyCode::W, false);
    Input::InjectKey(KeyCode::D, false);

    Input::InjectGamepadConnected(true);
    Input::InjectGamepadAxis(0, 0.15f);  // inside the 0.2 dead zone
    Frames(1);
    EXPECT_EQ(Input::gamepadLeftStick(), Vector2::zero());
    Input::InjectGamepadAxis(0, -0.6f);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-5f);  // rescaled: (0.6 - 0.2) / 0.8
    // Full deflection on both axes is again longer than one and must be cut back to it.
    Input::InjectGamepadAxis(0, -1.0f);
    Input::InjectGamepadAxis(1, 1.0f);
    Frames(1);
    EXPECT_NEAR(Input::moveAxes().magnitude(), 1.0f, 1e-5f);

    LogCapture capture;
    // An unknown axis name reads as zero. Asking twice logs one error, so polling it every frame
    // does not flood the log.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(capture.ErrorCount(), 1u);
}

TEST_F(InputFixture, RumbleNeedsAController) {
    EXPECT_FALSE(Input::Rumble(0.5f, 1.0f, 200));
    Input::InjectGamepadConnected(true);
    Frames(1);
    EXPECT_EQ(Input::gamepadCount(), 1);
    // A strength above one is clamped, so 2.0 is stored as 1.0.
    EXPECT_TRUE(Input::Rumble(2.0f, 0.25f, 120));
    EXPECT_EQ(Input::lastRumble().low, 1.0f);
    EXPECT_EQ(Input::lastRumble().milliseconds, 120);
}

TEST_F(InputFixture, LosingFocusReachesBehavioursAndReleasesHeldKeys) {
    auto* probe = GameObject::Create("Probe")->AddComponent<InputFocusProbe>();
    Input::InjectKey(KeyCode::W, true);
    Frames(1);
    Input::InjectFocus(false);
    Frames(1);
    EXPECT_FALSE(Input::hasFocus());
    // Losing focus lets go of W with a proper up edge, although no key release was injected.
    // Without this the key would stay held until pressed again.
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    Input::InjectFocus(true);
    Frames(1);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
}

TEST_F(InputFixture, TextIsRecordedOnlyWhileTextInputRuns) {
    Input::InjectText("ignored");
    Frames(1);
    EXPECT_TRUE(Input::textEvents().empty());
    Input::StartTextInput();
    Input::InjectText("hé");
    Input::InjectKey(KeyCode::Backspace, true);
    // The third argument marks a repeat. Repeats are recorded too, giving three events in the
    // order they were injected: the text, the press and the repeat.
    Input::InjectKey(KeyCode::Backspace, true, true);  // a key repeat
    Frames(1);
    ASSERT_EQ(Input::textEvents().size(), 3u);
    EXPECT_EQ(Input::textEvents()[0].text, "hé");
    EXPECT_EQ(Input::textEvents()[2].key, KeyCode::Backspace);
    // Events last one frame, so a reader that skips a frame loses them.
    Frames(1);
    EXPECT_TRUE(Input::textEvents().empty());
}
