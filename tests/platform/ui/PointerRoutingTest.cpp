/*
 * Drives the UI with simulated mouse and touch input and checks which object receives each pointer
 * event, and in what order. Probe components append "object:event" entries to one journal, and the
 * tests mostly compare the joined journal with an expected string. The fixture owns that journal
 * and points the probes' static pointer at it for the length of one test. The button test counts
 * clicks instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

using namespace Pellmoor::Platform;

namespace {

// Writes every pointer event it receives into a shared journal.
class UiPointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    PELLMOOR_OBJECT(UiPointerProbe, Behaviour)
public:
    static inline std::vector<std::string>* journal = nullptr;
    Vector2 lastDelta;
    // -99 marks a probe that has received nothing, so that finger 0 cannot be mistaken for an
    // untouched default.
    int lastPointer = -99;
    void Note(const char* what, const PointerEventData& d) {
        lastPointer = d.pointerId;
        if (journal) journal->push_back(gameObject()->name() + ":" + what);
    }
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override {
        lastDelta = d.delta;
        Note("drag", d);
    }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }
};

class PointerRouting : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        UiPointerProbe::journal = &journal;
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // The vector is a member of the fixture and dies with it, so the static pointer is cleared
        // first; events sent during the base tear-down are then dropped too.
        UiPointerProbe::journal = nullptr;
        UiFixture::TearDown();
    }
    // An image with a probe, centred at `centre`, 200x200.
    UiPointerProbe* Target(const std::string& name, Transform* parent, Vector2 centre) {
        Image* image = MakeImage(name, parent, centre, {200, 200});
        return image->gameObject()->AddComponent<UiPointerProbe>();
    }
    std::string Log() const {
        std::string s;
        for (const std::string& e : journal) s += (s.empty() ? "" : " ") + e;
        return s;
    }
    std::vector<std::string> journal;
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(PointerRouting, TheTopmostElementGetsThePressAndTheClick) {
    Target("Below", canvas->transform(), {500, 500});
    Target("Above", canvas->transform(), {550, 550});  // later sibling: drawn on top
    // Below covers 400 to 600 on both axes and Above 450 to 650, so 520 lies in both and 420 only
    // in Below.
    Click({520, 520});  // where both overlap
    EXPECT_EQ(Log(), "Above:down Above:up Above:click");
    journal.clear();
    Click({420, 420});  // only the lower one there
    EXPECT_EQ(Log(), "Below:down Below:up Below:click");
}

TEST_F(PointerRouting, SiblingOrderAndSortingOrderDecideWhatIsOnTop) {
    UiPointerProbe* first = Target("First", canvas->transform(), {500, 500});
    Target("Second", canvas->transform(), {500, 500});
    first->transform()->SetAsLastSibling();
    Click({500, 500});
    EXPECT_EQ(Log(), "First:down First:up First:click");

    journal.clear();
    Canvas* front = MakeCanvas("Front", 5);
    // Back is created after Front, so a win for Front comes from its sorting order of 5 against -5
    // and not from creation order.
    Canvas* back = MakeCanvas("Back", -5);
    Target("OnFront", front->transform(), {500, 500});
    Target("OnBack", back->transform(), {500, 500});
    Click({500, 500});
    EXPECT_EQ(Log(), "OnFront:down OnFront:up OnFront:click");
}

TEST_F(PointerRouting, EventsBubbleUpToTheFirstHandlerAndSkipWhatCannotBeHit) {
    UiPointerProbe* parent = Target("Parent", canvas->transform(), {500, 500});
    Text* label = MakeRect("Label", parent->transform(), {100, 100}, {150, 60})->gameObject()->AddComponent<Text>();
    label->text = "tap";
    Click({500, 500});  // on the label, which has no handler
    EXPECT_EQ(Log(), "Parent:down Parent:up Parent:click");

    journal.clear();
    // Cover matches Parent's rectangle, comes after it and has its own handlers, so it would take
    // the events if it were hit. Each block below undoes the previous switch before it flips the
    // next, which leaves one reason at a time for the miss.
    UiPointerProbe* cover = Target("Cover", canvas->transform(), {500, 500});
    cover->GetComponent<Image>()->raycastTarget = false;
    Click({500, 500});
    EXPECT_EQ(Log(), "Parent:down Parent:up Parent:click") << "raycastTarget off lets the pointer through";

    journal.clear();
    cover->GetComponent<Image>()->raycastTarget = true;
    cover->gameObject()->SetActive(false);
    Click({500, 500});
    EXPECT_EQ(Log(), "Parent:down Parent:up Parent:click") << "inactive objects are never hit";

    journal.clear();
    cover->gameObject()->SetActive(true);
    cover->GetComponent<Image>()->SetEnabled(false);
    Click({500, 500});
    EXPECT_EQ(Log(), "Parent:down Parent:up Parent:click") << "a disabled graphic is not hit";
}

TEST_F(PointerRouting, CanvasGroupsLetPointersThroughOrBlockInteraction) {
    int clicks = 0;
    Image* buttonImage = MakeImage("Button", canvas->transform(), {500, 500}, {300, 120});
    auto* button = buttonImage->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });

    // A full-screen overlay above the button.
    Image* overlay = MakeImage("Overlay", canvas->transform(), {540, 960}, {1080, 1920});
    // The overlay is the button's sibling, so a press caught by it bubbles towards the canvas and
    // does not reach the button.
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = true;
    Click({500, 500});
    EXPECT_EQ(clicks, 0) << "a blocking overlay catches the pointer";

    group->blocksRaycasts = false;
    Click({500, 500});
    EXPECT_EQ(clicks, 1) << "a group that does not block lets it through";

    // A non-interactable group on the button itself: hit, but inert.
    auto* own = buttonImage->gameObject()->AddComponent<CanvasGroup>();
    own->interactable = false;
    Click({500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
    EXPECT_EQ(EventSystem::RaycastTop({500, 500}), buttonImage->gameObject());

    own->interactable = true;
    // The group and the button each have their own flag, and one that is off is enough to stop the
    // click; the count moves from 1 to 2 once both are on.
    button->interactable = false;
    Click({500, 500});
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    Click({500, 500});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRouting, ClickNeedsTheReleaseOverThePressedElementButUpAlwaysGoesToIt) {
    EventSystem::SetPixelDragThreshold(100000);  // no dragging here
    Target("A", canvas->transform(), {300, 300});
    Target("B", canvas->transform(), {800, 800});
    MouseDown({300, 300});
    Input::InjectMouseMove({305, 305});  // below the drag threshold
    Frames(1);
    // A covers 200 to 400 and B 700 to 900, so the release is over B. A still gets its up because
    // it took the press, the click is dropped, and B hears nothing.
    MouseUp({800, 800});
    EXPECT_EQ(Log(), "A:down A:up");
}

TEST_F(PointerRouting, DraggingBeginsPastTheThresholdAndSuppressesTheClick) {
    EventSystem::SetPixelDragThreshold(10);
    UiPointerProbe* probe = Target("Drag", canvas->transform(), {500, 500});
    MouseDown({500, 500});
    MouseMove({505, 500});
    EXPECT_EQ(Log(), "Drag:down");
    // The delta counts from the previous position (505, 500), not from the press, which gives (25,
    // -20). This one move yields both begin and drag.
    MouseMove({530, 480});
    EXPECT_NEAR(probe->lastDelta.x, 25, 1e-4f);
    EXPECT_NEAR(probe->lastDelta.y, -20, 1e-4f);
    MouseMove({560, 480});
    // The element covers 400 to 600, so the release is still over it; the click is missing because
    // of the drag alone. The end event follows the up.
    MouseUp({560, 480});
    EXPECT_EQ(Log(), "Drag:down Drag:begin Drag:drag Drag:drag Drag:up Drag:end");
}

TEST_F(PointerRouting, EveryFingerIsItsOwnPointer) {
    UiPointerProbe* left = Target("Left", canvas->transform(), {200, 500});
    UiPointerProbe* right = Target("Right", canvas->transform(), {800, 500});
    Input::InjectTouch(0, TouchPhase::Began, {200, 500});
    Input::InjectTouch(1, TouchPhase::Began, {800, 500});
    Frames(1);
    EXPECT_EQ(left->lastPointer, 0);
    EXPECT_EQ(right->lastPointer, 1);
    // Right lifts while Left is still down, so each finger must keep its own pressed element for
    // both clicks to arrive.
    Input::InjectTouch(1, TouchPhase::Ended, {800, 500});
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Ended, {200, 500});
    Frames(1);
    EXPECT_EQ(Log(), "Left:down Right:down Right:up Right:click Left:up Left:click");
}

TEST_F(PointerRouting, APressAndReleaseWithinOneFrameStillClicks) {
    Target("Quick", canvas->transform(), {500, 500});
    // Both changes are queued before a frame runs; reading just the button's final state would
    // lose the press.
    Input::InjectMouseButton(0, true, {500, 500});
    Input::InjectMouseButton(0, false, {500, 500});
    Frames(2);
    EXPECT_EQ(Log(), "Quick:down Quick:up Quick:click");
}

TEST_F(PointerRouting, RotatedElementsAreHitOnTheirOwnShape) {
    UiPointerProbe* probe = Target("Turned", canvas->transform(), {500, 500});
    probe->transform()->SetLocalEulerAngles({0, 0, 45});
    // 200 by 200 becomes 200 by 40. The click at (560, 560) is about 85 along the bar and 0 across
    // it, inside the half sizes 100 and 20; (560, 440) is 0 along and 85 across, so it misses.
    probe->transform()->SetLocalScale({1, 0.2f, 1});  // a thin bar turned 45 degrees
    Click({560, 560});                                  // on the bar's diagonal
    EXPECT_EQ(Log(), "Turned:down Turned:up Turned:click");
    journal.clear();
    Click({560, 440});  // inside its unrotated box, off the bar
    EXPECT_EQ(Log(), "");
}
