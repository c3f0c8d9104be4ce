/*
 * Checks the component that brings a list of animated items in and out one after another by firing
 * triggers on their state machines. The fixture builds a small controller from JSON, whose states
 * change without a blend, and Item() creates objects that use it. A test adds items to the
 * sequencer, sets the delays, calls Appear or Disappear and runs frames, then reads the result
 * through Shown(). Delays are in seconds while the tests count frames, so the checks sit a little
 * before and after each due time. The last test swaps in the shipped controller and looks at the
 * scale instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationModule.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/RandomObjectsAnimator.h"
#include "world/WorldModule.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// Items whose state machines go to "Shown" on the Appear trigger and to
// "Gone" on Disappear, at once. One frame is 0.02 s.
class RandomObjectsAnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AnimationModule::Install(true);
        WorldModule::Register();
        // A fixed seed makes the random delays the same in each run.
        Random::InitState(7);
        auto c = std::make_unique<AnimatorController>();
        // Assets takes the controller over on the next line; the fixture keeps only this borrowed
        // pointer to fill in and share among the items.
        controller = c.get();
        Assets::Register("ItemStates", std::move(c));
        ContentLoader::LoadAssetFields(controller, R"({
            "defaultState": "Idle",
            "parameters": [ { "name": "Appear", "type": "Trigger" }, { "name": "Disappear", "type": "Trigger" } ],
            "states": [ { "name": "Idle" }, { "name": "Shown" }, { "name": "Gone" } ],
            "transitions": [
              { "from": "Any", "to": "Shown", "duration": 0, "conditions": [ { "parameter": "Appear", "mode": "If" } ] },
              { "from": "Any", "to": "Gone", "duration": 0, "conditions": [ { "parameter": "Disappear", "mode": "If" } ] } ] })",
                                       "ItemStates.json");
        // The fields were filled by hand, so the step that follows loading is called by hand too,
        // before an Animator uses the controller.
        controller->OnLoaded();
        animator = GameObject::Create("Sequencer")->AddComponent<RandomObjectsAnimator>();
    }

    // Remembers the item in creation order, which is the order Shown() reports. It does not add
    // the item to the sequencer; each test does that itself, by Animator or by GameObject.
    Animator* Item(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        auto* a = go->AddComponent<Animator>();
        a->SetController(controller);
        items.push_back(a);
        return a;
    }

    // An item counts as shown only if its object is active and its machine has reached "Shown".
    // The activity test comes first, so a hidden item's machine is not asked for its state.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (Animator* a : items) shown.push_back(a->gameObject()->activeSelf() && a->IsInState("Shown"));
        return shown;
    }

    AnimatorController* controller = nullptr;
    RandomObjectsAnimator* animator = nullptr;
    std::vector<Animator*> items;
};

TEST_F(RandomObjectsAnimatorTest, OrderedModeShowsItemsOneStepApart) {
    for (const char* n : {"A", "B", "C"}) animator->AddObject(Item(n)->gameObject());
    // Without random, item i is due at minAppearDelay + i * appearDelay, here 0.2 + i * 0.5 s.
    animator->random = false;
    animator->minAppearDelay = 0.2f;
    animator->appearDelay = 0.5f;
    animator->Appear();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));  // hidden first
    EXPECT_FALSE(items[0]->gameObject()->activeSelf());

    struct Step {
        int frames;  // frames run since Appear
        std::vector<bool> shown;
    };
    // Due at 0.2, 0.7 and 1.2 s; checked a frame either side.
    const std::vector<Step> steps = {{9, {false, false, false}},  {12, {true, false, false}},
                                     {34, {true, false, false}},  {37, {true, true, false}},
                                     {59, {true, true, false}},   {62, {true, true, true}}};
    int ran = 0;
    for (const Step& s : steps) {
        // The table counts frames from Appear, so only the difference is run: from 9 to 12 means 3
        // more frames, which takes the clock from 0.18 to 0.24 s, across the first due time.
        Frames(s.frames - ran);
        ran = s.frames;
        EXPECT_EQ(Shown(), s.shown) << "after " << ran << " frames";
    }
    // The count is back at 0 once the last item is in.
    EXPECT_EQ(animator->GetAppearCount(), 0);
}

TEST_F(RandomObjectsAnimatorTest, RandomDelaysStayInTheirRangesAndDisappearKeepsObjectsActive) {
    for (int i = 0; i < 8; ++i) animator->AddAnimator(Item("I" + std::to_string(i)));
    animator->minAppearDelay = 0.1f;
    animator->appearDelay = 0.3f;
    animator->Appear();
    Frames(4);  // 0.08 s or less of play: nobody is due yet
    for (bool s : Shown()) EXPECT_FALSE(s);
    // 18 frames in all are 0.36 s, beyond the longest delay of 0.3 s.
    Frames(14);  // past 0.3 s: everybody is in
    for (bool s : Shown()) EXPECT_TRUE(s);

    animator->disappearDelay = 0.25f;
    animator->Disappear();
    EXPECT_EQ(animator->GetCurrentTrigger(), "Disappear");
    // 0.32 s, beyond the disappear delay of 0.25 s.
    Frames(16);
    for (Animator* a : items) {
        // Disappear only fires the trigger; the objects stay active so that their closing
        // animation can play.
        EXPECT_TRUE(a->gameObject()->activeSelf());
        EXPECT_TRUE(a->IsInState("Gone")) << a->gameObject()->name();
    }
}

TEST_F(RandomObjectsAnimatorTest, ZeroDelaysAppearAtOnceAndTheListTakesEachMachineOnce) {
    Animator* a = Item("A");
    animator->AddAnimator(a);
    animator->AddAnimator(a);
    // The object leads to the Animator that is already listed, so this third attempt adds nothing
    // either.
    animator->AddObject(a->gameObject());
    ASSERT_EQ(animator->appearList.size(), 1u);
    animator->minAppearDelay = 0.0f;
    animator->appearDelay = 0.0f;
    animator->Appear();
    EXPECT_TRUE(a->gameObject()->activeSelf());  // in the same call
    // No frame has run since Appear, so the trigger is still pending and can be read.
    EXPECT_TRUE(a->GetBool("Appear"));

    LogCapture capture;
    // An object without an Animator is reported and left out, and null is left out as well: the
    // list keeps its one entry.
    animator->AddObject(GameObject::Create("Plain"));
    EXPECT_TRUE(capture.ContainsError("has no Animator"));
    animator->AddObject(nullptr);
    EXPECT_EQ(animator->appearList.size(), 1u);

    animator->ResetAnimators();
    animator->Appear();  // an empty list does nothing
    animator->Update(1.0f);
    EXPECT_EQ(animator->GetAppearCount(), 0);
}

TEST_F(RandomObjectsAnimatorTest, AppearOnEnableRestartsTheSequence) {
    animator->AddAnimator(Item("A"));
    animator->random = false;
    animator->minAppearDelay = 0.1f;
    animator->appearOnEnable = true;
    // The component was enabled before appearOnEnable was set, so it has to go off and on again
    // for the flag to take effect.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_FALSE(items[0]->gameObject()->activeSelf());
    // 0.16 s, past the single item's delay of 0.1 s.
    Frames(8);
    EXPECT_EQ(Shown(), (std::vector<bool>{true}));
}

// The shipped item state machine: an item pops in from nothing to its own
// scale, and Disappear shrinks it to nothing and holds it there.
TEST_F(RandomObjectsAnimatorTest, ShippedItemStatesPopInAndOut) {
    Assets::SetRoot(SPLASHFIN_ASSET_DIR);
    auto* shipped = Assets::Load<AnimatorController>("ItemAppearAnimator");
    ASSERT_NE(shipped, nullptr);
    GameObject* go = GameObject::Create("Button");
    // A scale other than 1 shows that the animation returns to the object's own scale and not to a
    // fixed one.
    go->transform()->SetLocalScale({2, 2, 2});
    auto* a = go->AddComponent<Animator>();
    a->SetController(shipped);
    animator->AddAnimator(a);
    animator->random = false;
    animator->minAppearDelay = 0.0f;
    animator->appearDelay = 0.0f;
    Frames(1);
    animator->Appear();
    Frames(1);
    EXPECT_LT(go->transform()->localScale().x, 0.3f);  // starts from nothing
    Frames(30);
    EXPECT_TRUE(a->IsInState("Shown"));
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4f);
    animator->disappearDelay = 0.0f;
    animator->Disappear();
    Frames(30);
    // The button ends up invisible through its scale alone, while its object is still active.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_NEAR(go->transform()->localScale().y, 0.0f, 1e-4f);
}

}  // namespace
