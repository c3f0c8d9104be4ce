/*
 * Runs small UI widgets in a headless scene: values that animate towards a target, buttons that
 * swap or scale their look, a slider fill, a sibling sorter, a random spin and a price display. A
 * test builds its objects in code, drives them with setters, injected mouse events and whole
 * frames, then reads back both the widget's state and what it did to the scene. The fixture has
 * already spent the first frame, so Frames(n) moves an animation by n * 0.02 s, and the expected
 * values are worked out from that. Listeners are watched through the recorders and the probe
 * below, while the two button looks share one table of steps run through a rig of callbacks.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Random.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "ui/ButtonNotificationMark.h"
#include "ui/ButtonStateMachine.h"
#include "ui/LikeFXAnimator.h"
#include "ui/PricedButton.h"
#include "ui/ScaleButton.h"
#include "ui/SimpleSlider.h"
#include "ui/SmoothValue.h"
#include "ui/SmoothValueLabel.h"
#include "ui/SpriteButton.h"
#include "ui/SwitchButton.h"
#include "ui/UIYSorter.h"
#include "world/SimpleRotationAnimation.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// One override serves both listener interfaces because their callbacks have the same signature, so
// the same recorder can be handed to a plain value or to a label.
struct ValueRecorder : SmoothValue::IListener, SmoothValueLabel::IListener {
    std::vector<float> values;
    void OnValueChanged(float value) override { values.push_back(value); }
};

// Records the label's text each time the label tells its listener.
struct TextRecorder : SmoothValueLabel::IListener {
    // Must be set before the recorder is registered, since the callback reads through it. The text
    // is copied at the moment of the call, so a label has to write its text before it tells the
    // listener.
    Text* label = nullptr;
    std::vector<std::string> texts;
    void OnValueChanged(float) override { texts.push_back(label->text); }
};

// A listener that is a scene component; counts into a static so the count
// outlives the component.
class SmoothListenerProbe : public Behaviour, public SmoothValue::IListener {
    PELLMOOR_OBJECT(SmoothListenerProbe, Behaviour)
public:
    // Shared by all instances and not reset by the class, so a test sets it to 0 before it starts
    // counting.
    static inline int calls = 0;
    void OnValueChanged(float) override { ++calls; }
};

}  // namespace

class SmoothValueTest : public WidgetsFixture {};

// Checks the course of a change, a change of target halfway, the exact landing and the silence
// afterwards, all on one value, so each part starts from where the last one ended.
TEST_F(SmoothValueTest, MovesLinearlyTowardTheTargetAndLandsOnIt) {
    auto* smooth = GameObject::Create("Power")->AddComponent<SmoothValue>();
    smooth->smoothTime = 0.5f;
    ValueRecorder recorder;
    smooth->SetListener(&recorder);
    smooth->SetValue(10.0f, false);
    EXPECT_TRUE(recorder.values.empty()) << "an immediate change tells nobody";
    EXPECT_FLOAT_EQ(smooth->GetValue(), 10.0f);

    // At 0.5 s the change takes 25 frames, so going from 10 to 20 adds 0.4 a frame and reaches 14
    // after 10 frames.
    smooth->SetValue(20.0f, true);
    Frames(10);  // 0.2 s of 0.5 s: 40 % of the way
    EXPECT_NEAR(smooth->GetValue(), 14.0f, 1e-3f);
    // One call per animated frame. The count also shows that the immediate change above added
    // nothing.
    ASSERT_EQ(recorder.values.size(), 10u);
    for (size_t i = 1; i < recorder.values.size(); ++i) EXPECT_GT(recorder.values[i], recorder.values[i - 1]);

    // A new target starts a new change from the value reached so far.
    smooth->SetValue(0.0f, true);
    // The new change takes the full 0.5 s again, whatever the distance: 5 frames are 0.1 s, or 20
    // %, and 14 - 0.2 * 14 = 11.2.
    Frames(5);  // 20 % of the way from 14 to 0
    EXPECT_NEAR(smooth->GetValue(), 11.2f, 1e-3f);
    // 20 frames of the change remain, so 30 runs well past its end.
    Frames(30);
    EXPECT_FALSE(smooth->IsAnimating());
    EXPECT_EQ(smooth->GetValue(), 0.0f) << "the change ends exactly on its target";

    const size_t heard = recorder.values.size();
    Frames(5);
    EXPECT_EQ(recorder.values.size(), heard) << "an idle value is silent";
}

// With a smooth time of zero or less, asking for an animated change acts like an immediate one:
// the value is there before any frame runs, and the listener hears nothing.
TEST_F(SmoothValueTest, NonPositiveSmoothTimeMakesEveryChangeImmediate) {
    for (float smoothTime : {0.0f, -1.0f}) {
        auto* smooth = GameObject::Create("Power")->AddComponent<SmoothValue>();
        smooth->smoothTime = smoothTime;
        ValueRecorder recorder;
        smooth->SetListener(&recorder);
        smooth->SetValue(42.0f, true);
        EXPECT_EQ(smooth->GetValue(), 42.0f) << smoothTime;
        EXPECT_FALSE(smooth->IsAnimating()) << smoothTime;
        // Gives a late notification the chance to show up before the recorder is checked.
        Frames(3);
        EXPECT_TRUE(recorder.values.empty()) << smoothTime;
    }
}

TEST_F(SmoothValueTest, LabelWritesEachShownIntegerOnceAndEndsOnTheTarget) {
    struct Case {
        float from, to;
    };
    // The cases differ in speed over the 25 frames. 100 to 150 moves 2 a frame and skips integers,
    // 100 to 105 moves 0.2 a frame so several frames share one integer, and 30 to 27 does the same
    // while falling.
    for (Case c : {Case{100, 150}, Case{100, 105}, Case{30, 27}}) {
        GameObject* go = GameObject::Create("Coins");
        go->AddComponent<RectTransform>();
        auto* text = go->AddComponent<Text>();
        auto* label = go->AddComponent<SmoothValueLabel>();
        label->smoothTime = 0.5f;
        label->SetValue(c.from, false);
        // Attached after the starting value is set, because an immediate change on a label
        // notifies too and would put the starting text into the record.
        TextRecorder recorder;
        recorder.label = text;
        label->SetListener(&recorder);
        label->SetValue(c.to, true);
        // 24 frames are 0.48 s, just short of the end, and the 2 after them reach 0.52 s. Checking
        // on either side avoids relying on how the summed frame times round at exactly 0.5 s.
        Frames(24);
        EXPECT_TRUE(label->IsAnimating()) << c.from << "->" << c.to;
        Frames(2);
        EXPECT_FALSE(label->IsAnimating());
        EXPECT_EQ(label->GetValue(), c.to);
        EXPECT_EQ(text->text, std::to_string(static_cast<int>(c.to)));

        // Every text differs from the one before, except that the end of the
        // change may write its integer once more.
        const int span = static_cast<int>(std::fabs(c.to - c.from));
        ASSERT_FALSE(recorder.texts.empty());
        // For 30 to 27 the span is 3, so at most 4 texts: one for each integer step and one
        // possible repeat at the end. A label that wrote on every frame would give about 25.
        EXPECT_LE(static_cast<int>(recorder.texts.size()), span + 1);
        // The bound i + 1 leaves out the last text, the one that is allowed to repeat its
        // predecessor.
        for (size_t i = 1; i + 1 < recorder.texts.size(); ++i)
            EXPECT_NE(recorder.texts[i], recorder.texts[i - 1]) << c.from << "->" << c.to;
        EXPECT_EQ(recorder.texts.back(), std::to_string(static_cast<int>(c.to)));
    }
}

// Unlike a plain SmoothValue, a label tells its listener about an immediate change as well, once
// and within the SetValue call.
TEST_F(SmoothValueTest, ImmediateLabelChangeShowsTheFormattedIntegerAndNotifiesOnce) {
    struct Case {
        const char* format;
        float value;
        const char* shown;
    };
    // D3 pads to three digits, so 7 becomes 007. The halves pin the rounding to the even
    // neighbour: 2.5 shows 2 but 3.5 shows 4, where rounding halves up would show 3 and 4.
    const Case cases[] = {
        {"", 7.0f, "7"},          {"{0} coins", 7.0f, "7 coins"}, {"x{0:D3}", 7.0f, "x007"},
        {"", 2.5f, "2"},          {"", 3.5f, "4"},                {"", -1.4f, "-1"},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Label");
        go->AddComponent<RectTransform>();
        auto* text = go->AddComponent<Text>();
        auto* label = go->AddComponent<SmoothValueLabel>();
        label->SetFormatString(c.format);
        ValueRecorder recorder;
        label->SetListener(&recorder);
        label->SetValue(c.value, false);
        EXPECT_EQ(text->text, c.shown) << c.format << " " << c.value;
        ASSERT_EQ(recorder.values.size(), 1u);
        // The listener receives the value as it was set, such as 2.5, and not the rounded integer
        // on the label.
        EXPECT_EQ(recorder.values[0], c.value);
        Frames(2);
        EXPECT_EQ(recorder.values.size(), 1u);
    }
}

TEST_F(SmoothValueTest, ListenerComponentDestroyedEarlierIsNoLongerCalled) {
    auto* smooth = GameObject::Create("Power")->AddComponent<SmoothValue>();
    // Half a second is 25 frames, so the change is still running during all 5 frames of this test.
    // The silence after the owner is gone therefore cannot come from the change having finished.
    smooth->smoothTime = 0.5f;
    GameObject* owner = GameObject::Create("Counter");
    SmoothListenerProbe::calls = 0;
    auto* listener = owner->AddComponent<SmoothListenerProbe>();
    smooth->SetListener(listener);
    smooth->SetValue(5.0f, true);
    Frames(2);
    EXPECT_EQ(SmoothListenerProbe::calls, 2);
    Object::Destroy(owner);  // goes at the end of the next frame, which still hears one step
    Frames(3);               // would reach freed memory if the listener were still called
    EXPECT_EQ(SmoothListenerProbe::calls, 3);
}

class ButtonLooksTest : public WidgetsFixture {};

TEST_F(ButtonLooksTest, SwitchShowsExactlyOneSide) {
    auto* sw = GameObject::Create("Sound")->AddComponent<SwitchButton>();
    GameObject* on = GameObject::Create("On");
    GameObject* off = GameObject::Create("Off");
    sw->onObject = on;
    sw->offObject = off;
    // The repeated false checks that setting the same state again does not flip the sides.
    for (bool state : {true, false, false, true}) {
        sw->SetState(state);
        EXPECT_EQ(on->activeSelf(), state);
        EXPECT_EQ(off->activeSelf(), !state);
    }
    sw->offObject = nullptr;  // a missing side is skipped
    sw->SetState(false);
    EXPECT_FALSE(on->activeSelf());
}

TEST_F(ButtonLooksTest, NotificationMarkShowsAndHidesEveryMark) {
    auto* mark = GameObject::Create("Upgrade")->AddComponent<ButtonNotificationMark>();
    GameObject* dot = GameObject::Create("Dot");
    GameObject* glow = GameObject::Create("Glow");
    GameObject* gone = GameObject::Create("Gone");
    // The list mixes live marks with an empty reference and an object about to be destroyed.
    // Neither may stop the loop from reaching the marks around them.
    mark->notificationMarks = {dot, Ref<GameObject>(), glow, gone};
    Object::Destroy(gone);
    // Destruction waits for the end of a frame, so without this one the list would still hold a
    // live object.
    Frames(1);
    for (bool show : {false, true, false}) {
        mark->ShowNotification(show);
        EXPECT_EQ(dot->activeSelf(), show);
        EXPECT_EQ(glow->activeSelf(), show);
    }
}

TEST_F(ButtonLooksTest, SpriteButtonFollowsThePointerUnlessDisabled) {
    Transform* canvas = MakeCanvas();
    RectTransform* rect = MakeRect("Buy", canvas, {540, 960}, {400, 160});
    rect->gameObject()->AddComponent<Image>();
    auto* button = rect->gameObject()->AddComponent<SpriteButton>();
    // Positions count from the parent's lower-left corner, so {200, 80} is the middle of the
    // 400x160 button and both looks cover it exactly.
    GameObject* normal = MakeRect("Normal", rect, {200, 80}, {400, 160})->gameObject();
    GameObject* pressed = MakeRect("Pressed", rect, {200, 80}, {400, 160})->gameObject();
    button->normal = normal;
    button->pressed = pressed;
    // Puts the looks into a known state before the first press, as both objects were created
    // independently of the button.
    button->ToggleState(SpriteButton::ButtonState::Normal);
    Frames(1);

    // MouseDown and MouseUp each run a frame after injecting the event, so the state can be
    // checked straight away.
    MouseDown({540, 960});
    EXPECT_EQ(button->GetState(), SpriteButton::ButtonState::Pressed);
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_TRUE(pressed->activeSelf());
    MouseUp({540, 960});
    EXPECT_EQ(button->GetState(), SpriteButton::ButtonState::Normal);
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_FALSE(pressed->activeSelf());

    // Without a disabled look nothing shows when disabled, and presses leave
    // the state alone.
    button->Enable(false);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_FALSE(pressed->activeSelf());
    MouseDown({540, 960});
    MouseUp({540, 960});
    EXPECT_EQ(button->GetState(), SpriteButton::ButtonState::Disabled);
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_FALSE(pressed->activeSelf());

    // Re-enabling the component re-applies the stored state.
    button->Enable(true);
    // Hidden behind the button's back: if switching the component off and on did not apply the
    // look again, this object would stay hidden and the check below would fail.
    normal->SetActive(false);
    button->SetEnabled(false);
    button->SetEnabled(true);
    EXPECT_TRUE(normal->activeSelf());
}

TEST_F(ButtonLooksTest, SpriteButtonDisabledLookShowsOnlyWhenDisabled) {
    auto* button = GameObject::Create("Button")->AddComponent<SpriteButton>();
    // The order matters, because the loop below compares an index in this array with the numeric
    // value of the state: Normal is 0, Pressed 1 and Disabled 2.
    GameObject* looks[3] = {GameObject::Create("Normal"), GameObject::Create("Pressed"), GameObject::Create("Disabled")};
    button->normal = looks[0];
    button->pressed = looks[1];
    button->disabled = looks[2];
    using S = SpriteButton::ButtonState;
    // Disabled is entered twice, once from Pressed and once from Normal, and left once, so a look
    // that stays on after its state has gone would be caught.
    for (S state : {S::Pressed, S::Disabled, S::Normal, S::Disabled}) {
        button->ToggleState(state);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(looks[i]->activeSelf(), static_cast<int>(state) == i);
    }
}

TEST_F(ButtonLooksTest, ScaleButtonScalesByState) {
    Transform* canvas = MakeCanvas();
    RectTransform* rect = MakeRect("Play", canvas, {540, 960}, {400, 160});
    rect->gameObject()->AddComponent<Image>();
    auto* button = rect->gameObject()->AddComponent<ScaleButton>();
    Frames(1);
    MouseDown({540, 960});
    // The test sets no scales, so 0.9 and 1 are the component's defaults.
    EXPECT_EQ(rect->localScale(), Vector3(0.9f, 0.9f, 0.9f));
    MouseUp({540, 960});
    EXPECT_EQ(rect->localScale(), Vector3(1, 1, 1));
    button->Enable(false);
    EXPECT_EQ(rect->localScale(), Vector3(0.9f, 0.9f, 0.9f)) << "disabled looks pressed";
    MouseDown({540, 960});
    MouseUp({540, 960});
    EXPECT_EQ(button->GetState(), ScaleButton::ButtonState::Disabled);
    EXPECT_EQ(rect->localScale(), Vector3(0.9f, 0.9f, 0.9f));
    button->Enable(true);
    EXPECT_EQ(rect->localScale(), Vector3(1, 1, 1));
}

// Both looks run the one button state machine; this walks it through every
// transition that matters and checks, after each step, the state and that
// the look shows exactly that state.
struct ButtonRig {
    const char* name;
    // The same button seen through two types: its state is driven through the machine, while the
    // component is switched off and on as a Behaviour.
    ButtonStateMachine* machine;
    Behaviour* component;
    // Must return true only when the visible look fits the given state. Run calls it after each
    // step, so it has to read the scene afresh and not a stored result.
    std::function<bool(ButtonStateMachine::ButtonState)> looksLike;
    std::function<void()> spoilLook;  // what other code might do to the look while the button is off
};

class ButtonStateMachineTest : public WidgetsFixture {
protected:
    // Enable and Disable change the button's own state, whereas ComponentOffAndOn switches the
    // whole component and must leave that state as it was.
    enum class Step { Down, UpInside, UpOutside, Disable, Enable, ComponentOffAndOn };

    // Each call makes its own canvas, with the button centred at {540, 960}, the point that Run
    // presses.
    RectTransform* MakeButtonRect(const char* name) {
        RectTransform* rect = MakeRect(name, MakeCanvas(), {540, 960}, {400, 160});
        rect->gameObject()->AddComponent<Image>();
        return rect;
    }

    // Expects a button in the Normal state that has already had a frame. The steps build on each
    // other, as each row starts from the state the row before left behind, so inserting or moving
    // a row changes what the later ones test.
    void Run(const ButtonRig& rig) {
        using S = ButtonStateMachine::ButtonState;
        // Two stretches cover a change of state during a press. Disabling while held gives
        // Disabled at once, and the later release does not bring back Normal. Enabling while held
        // drops Pressed to Normal, and the release then changes nothing.
        const struct {
            Step step;
            S expected;
        } steps[] = {
            {Step::Down, S::Pressed},      {Step::UpInside, S::Normal},
            {Step::Down, S::Pressed},      {Step::UpOutside, S::Normal},   // a release anywhere ends the press
            {Step::Down, S::Pressed},      {Step::Disable, S::Disabled},   // disabled while held
            {Step::UpInside, S::Disabled}, {Step::Down, S::Disabled},      // the pointer leaves it alone
            {Step::UpOutside, S::Disabled}, {Step::ComponentOffAndOn, S::Disabled},
            {Step::Enable, S::Normal},     {Step::Down, S::Pressed},
            {Step::Enable, S::Normal},     {Step::UpInside, S::Normal},    // enabled while held
            {Step::ComponentOffAndOn, S::Normal},
        };
        int index = 0;
        for (const auto& s : steps) {
            switch (s.step) {
            case Step::Down: MouseDown({540, 960}); break;
            case Step::UpInside: MouseUp({540, 960}); break;
            // The button spans 340 to 740 across and 880 to 1040 up, so {20, 20} lies well outside
            // it.
            case Step::UpOutside: MouseUp({20, 20}); break;
            case Step::Disable: rig.machine->Enable(false); break;
            case Step::Enable: rig.machine->Enable(true); break;
            case Step::ComponentOffAndOn:
                rig.component->SetEnabled(false);
                // The look is spoiled while the component is off, so the look check after this
                // step passes only if switching it on applies the stored state again.
                rig.spoilLook();
                rig.component->SetEnabled(true);
                break;
            }
            EXPECT_EQ(rig.machine->GetState(), s.expected) << rig.name << ", step " << index;
            // A pressed button still counts as enabled; only the Disabled state does not.
            EXPECT_EQ(rig.machine->IsEnabled(), s.expected != S::Disabled) << rig.name << ", step " << index;
            EXPECT_TRUE(rig.looksLike(s.expected)) << rig.name << ", step " << index;
            ++index;
        }
    }
};

TEST_F(ButtonStateMachineTest, BothLooksFollowTheSameTransitions) {
    using S = ButtonStateMachine::ButtonState;
    {
        RectTransform* rect = MakeButtonRect("Buy");
        auto* button = rect->gameObject()->AddComponent<SpriteButton>();
        // Kept in the order of the state values, because the look check below matches each index
        // against the state.
        GameObject* looks[3] = {MakeRect("Normal", rect, {200, 80}, {400, 160})->gameObject(),
                                MakeRect("Pressed", rect, {200, 80}, {400, 160})->gameObject(),
                                MakeRect("Disabled", rect, {200, 80}, {400, 160})->gameObject()};
        button->normal = looks[0];
        button->pressed = looks[1];
        button->disabled = looks[2];
        button->ToggleState(S::Normal);
        Frames(1);
        Run({"SpriteButton", button, button,
             [&](S state) {
                 for (int i = 0; i < 3; ++i)
                     if (looks[i]->activeSelf() != (static_cast<int>(state) == i)) return false;
                 return true;
             },
             [&] {
                 // With all three showing, the look fits no state, so it cannot pass the check by
                 // accident.
                 for (GameObject* look : looks) look->SetActive(true);
             }});
    }
    {
        RectTransform* rect = MakeButtonRect("Play");
        auto* button = rect->gameObject()->AddComponent<ScaleButton>();
        // Set explicitly, with a pressed scale other than the default 0.9, so the run also shows
        // that the fields are used.
        button->normal = Vector3(1.0f, 1.0f, 1.0f);
        button->pressed = Vector3(0.8f, 0.8f, 0.8f);
        Frames(1);
        // Pressed and Disabled share the pressed scale, so the look check cannot tell them apart
        // and the state check in Run does that. The spoiled scale of 2 matches neither look.
        Run({"ScaleButton", button, button,
             [&](S state) { return rect->localScale() == (state == S::Normal ? button->normal : button->pressed); },
             [&] { rect->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f)); }});
    }
}

class SimpleSliderTest : public WidgetsFixture {};

TEST_F(SimpleSliderTest, FillWidthFollowsTheValue) {
    Transform* canvas = MakeCanvas();
    RectTransform* bar = MakeRect("Bar", canvas, {540, 960}, {400, 40});
    RectTransform* fillRect = MakeRect("Fill", bar, {0, 20}, {400, 40});
    auto* fill = fillRect->gameObject()->AddComponent<Image>();
    auto* slider = bar->gameObject()->AddComponent<SimpleSlider>();
    slider->fill = fill;
    slider->maxWidth = 400.0f;
    struct Case {
        float value, width;
    };
    // The width is the value times maxWidth, so 0.25 gives 100. Values outside 0 to 1 are held to
    // the ends, with 2 giving 400 and -1 giving 0, and NaN counts as empty instead of reaching the
    // layout.
    for (Case c : {Case{0.25f, 100}, Case{1, 400}, Case{0, 0}, Case{2, 400}, Case{-1, 0}, Case{NAN, 0}}) {
        slider->SetValue(c.value);
        EXPECT_FLOAT_EQ(fillRect->rect().width, c.width) << c.value;
        EXPECT_FLOAT_EQ(fillRect->rect().height, 40.0f);
    }
}

class UIYSorterTest : public WidgetsFixture {};

TEST_F(UIYSorterTest, HigherChildrenComeFirstAndTiesKeepTheirOrder) {
    struct Case {
        std::vector<float> heights;
        std::vector<int> expected;  // creation indices in sibling order after sorting
    };
    // In the third case the heights 20, 10, 20, 30 put child 3 first, then 0 and 2, which tie at
    // 20 and keep their creation order, then 1. The last case sorts a list without children.
    const Case cases[] = {
        {{10, 30, 20}, {1, 2, 0}},
        {{5, 5, 5}, {0, 1, 2}},
        {{20, 10, 20, 30}, {3, 0, 2, 1}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        Transform* canvas = MakeCanvas();
        Transform* list = MakeRect("Markers", canvas, {540, 960}, {1080, 1920});
        auto* sorter = list->gameObject()->AddComponent<UIYSorter>();
        std::vector<Transform*> made;
        // Only the height differs between the children, so nothing else can decide the order.
        for (size_t i = 0; i < c.heights.size(); ++i)
            made.push_back(MakeRect("M" + std::to_string(i), list, {100, c.heights[i]}, {10, 10}));
        // Nothing here calls the sorter directly; it does its work within this frame.
        Frames(1);
        (void)sorter;
        ASSERT_EQ(list->childCount(), static_cast<int>(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(list->GetChild(static_cast<int>(i)), made[c.expected[i]]) << "position " << i;
        Object::Destroy(canvas->gameObject());
        Frames(1);
    }
}

class LikeFXAnimatorTest : public WidgetsFixture {};

TEST_F(LikeFXAnimatorTest, EachAppearanceResetsTheTurnAndDrawsASpinEitherWay) {
    // A fixed seed gives the same draws on each run, so the check that both directions occur
    // cannot fail by chance.
    Random::InitState(7);
    GameObject* go = GameObject::Create("Like");
    // Kept inactive while it is put together, so that the first appearance already finds the range
    // and the rotation component set.
    go->SetActive(false);
    auto* spin = go->AddComponent<SimpleRotationAnimation>();
    auto* like = go->AddComponent<LikeFXAnimator>();
    like->rotationMinMax = {90.0f, 180.0f};
    like->rotationAnimation = spin;
    int clockwise = 0, counter = 0;
    for (int i = 0; i < 40; ++i) {
        // Turned away from zero on each round, so the check after activation proves a reset and
        // not just an untouched rotation.
        go->transform()->SetLocalEulerAngles({0, 0, 45});
        go->SetActive(true);
        // Read without running a frame: the reset and the new speed must both be in place when
        // SetActive returns.
        EXPECT_EQ(go->transform()->localRotation(), Quaternion::identity());
        const Vector3 speed = spin->rotateSpeed;
        EXPECT_EQ(speed.x, 0.0f);
        EXPECT_EQ(speed.y, 0.0f);
        // The range limits the size of the speed and the sign is drawn separately, so -120 is as
        // valid as 120 but 45 is not.
        EXPECT_GE(std::fabs(speed.z), 90.0f);
        EXPECT_LE(std::fabs(speed.z), 180.0f);
        (speed.z > 0 ? clockwise : counter)++;
        go->SetActive(false);
    }
    EXPECT_GT(clockwise, 0);
    EXPECT_GT(counter, 0);
}

class PricedButtonTest : public WidgetsFixture {};

// The price plate and coin icon disappear for a free or maxed item, so a
// button never shows a price of 0; every label carries the prefix.
TEST_F(PricedButtonTest, PriceObjectsShowOnlyAboveZeroAndLabelsReadPrefixAndPrice) {
    auto* button = GameObject::Create("Buy")->AddComponent<PricedButton>();
    GameObject* coin = GameObject::Create("Coin");
    GameObject* plate = GameObject::Create("Plate");
    // Both lists contain a null entry, which must be skipped without losing the entries around it;
    // the one in the label list sits before the shadow.
    button->priceObjects = {coin, plate, nullptr};
    Text* main = GameObject::Create("Price")->AddComponent<Text>();
    Text* shadow = GameObject::Create("PriceShadow")->AddComponent<Text>();
    button->priceLabels = {main, nullptr, shadow};

    struct Case { int price; const char* prefix; bool shown; const char* text; };
    // 1 is the lowest price that shows the objects, while 0 and -5 hide them although the labels
    // are still written. The order also makes the objects go from hidden back to shown on the same
    // button.
    for (const Case& c : {Case{250, "", true, "250"}, Case{0, "", false, "0"}, Case{1, "x", true, "x1"},
                          Case{-5, "", false, "-5"}}) {
        button->InitWithPrice(c.price, c.prefix);
        EXPECT_EQ(coin->activeSelf(), c.shown) << c.price;
        EXPECT_EQ(plate->activeSelf(), c.shown) << c.price;
        EXPECT_EQ(main->text, c.text);
        EXPECT_EQ(shadow->text, c.text);
    }
}
