/*
 * Drives Animator on small rigs and checks the bone poses, state names and logged errors that
 * follow. The fixture registers three clips and builds a duck with a body and a head below it;
 * most tests then pass controller JSON to AnimatorWith, which loads the controller and hands it to
 * a new Animator. Time moves in two ways: Advance steps one animator by the given seconds, while
 * Frames runs the engine loop, where a frame counts as 0.02 s. Expected heights are the body's
 * rest height of 0.5 plus the clip's rise of one unit per second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationModule.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Presentation.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scene/EngineFixture.h"

using namespace Pellmoor::Platform;

namespace {
// Body rises by one unit per second (relative to its rest height).
std::unique_ptr<AnimationClip> RiseClip(float length, bool loop) {
    // The track is not marked absolute, so its value is added to the rest position of the bone it
    // drives.
    auto clip = std::make_unique<AnimationClip>();
    clip->length = length;
    clip->loop = loop;
    AnimationTrack t;
    t.path = "Body";
    t.property = AnimatedProperty::LocalPosition;
    // The line ends at (length, length), which keeps the slope at one for any length: the
    // half-second clip tops out at 0.5, the one-second clip at 1.
    t.y = AnimationCurve::Linear(0, 0, length, length);
    clip->tracks.push_back(t);
    return clip;
}

// The head turns to an absolute yaw of 90 degrees over one second.
std::unique_ptr<AnimationClip> TurnClip() {
    auto clip = std::make_unique<AnimationClip>();
    AnimationTrack t;
    t.path = "Body/Head";
    t.property = AnimatedProperty::LocalRotation;
    // An absolute track replaces the bone's rest rotation instead of adding to it. Half a second
    // into the line from 0 to 90 the head therefore stands at 45 degrees.
    t.absolute = true;
    t.y = AnimationCurve::Linear(0, 0, 1, 90);
    clip->tracks.push_back(t);
    return clip;
}
}  // namespace

// The rig that the tests share. The pointers only observe objects that live in the engine's world,
// so one of them must not be used after its object has been destroyed.
class AnimatorTest : public EngineFixture {
protected:
    GameObject* duck = nullptr;
    Transform* body = nullptr;
    Transform* head = nullptr;

    // The clips are registered before any controller is loaded, because controller JSON refers to
    // them by these names. Three variants suffice: a looping rise, a rise that plays once, and a
    // turn that touches the head alone.
    void SetUp() override {
        EngineFixture::SetUp();
        AnimationModule::Install(true);
        Assets::Register("Rise", RiseClip(1.0f, true));
        Assets::Register("RiseOnce", RiseClip(0.5f, false));
        Assets::Register("Turn", TurnClip());
        duck = GameObject::Create("Duck");
        body = GameObject::Create("Body")->transform();
        body->SetParent(duck->transform(), false);
        // Set before an Animator exists, so this height becomes the rest pose that relative tracks
        // build on and that Rebind returns to.
        body->SetLocalPosition({0, 0.5f, 0});
        head = GameObject::Create("Head")->transform();
        head->SetParent(body, false);
    }

    // A controller from JSON, owned by the asset registry.
    AnimatorController* Controller(const std::string& json) {
        auto c = std::make_unique<AnimatorController>();
        // Taken before the move below, since c is null once the registry has received the object.
        AnimatorController* raw = c.get();
        Assets::Register("TestController", std::move(c));
        ContentLoader::LoadAssetFields(raw, json, "TestController.json");
        // The fields are filled by hand here and not by Assets::Load, so OnLoaded is called by
        // hand too, and only once the fields are in place.
        raw->OnLoaded();
        return raw;
    }

    // Loads the controller first, then attaches it to a new Animator on the duck. Faults in the
    // JSON and track paths that match no child have been logged by the time this returns, so a
    // test that expects such errors opens its LogCapture beforehand.
    Animator* AnimatorWith(const std::string& json) {
        AnimatorController* c = Controller(json);
        auto* a = duck->AddComponent<Animator>();
        a->SetController(c);
        return a;
    }
};

// The JSON names no default state, so the animator starts in the first one listed, Idle.
TEST_F(AnimatorTest, ClipSamplingMovesChildrenAtKnownTimes) {
    Animator* a = AnimatorWith(R"({ "states": [ { "name": "Idle", "clip": "Rise" },
                                                  { "name": "Look", "clip": "Turn" } ] })");
    a->Advance(0.25f);
    EXPECT_NEAR(body->localPosition().y, 0.75f, 1e-5f);  // rest 0.5 + 0.25
    a->Advance(0.5f);
    EXPECT_NEAR(body->localPosition().y, 1.25f, 1e-5f);
    a->Advance(0.5f);  // loops: 1.25 s reads as 0.25 s
    EXPECT_NEAR(body->localPosition().y, 0.75f, 1e-5f);
    // Normalised time is not wrapped when a clip loops: 0.25 + 0.5 + 0.5 s of a one-second clip
    // reads 1.25, although the pose is the one at 0.25.
    EXPECT_NEAR(a->GetCurrentNormalizedTime(), 1.25f, 1e-5f);
    a->Play("Look");
    a->Advance(0.5f);
    EXPECT_NEAR(head->localEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-6f);  // not animated here: back at rest
}

// Twenty counted frames of 0.02 s make 0.4 s, and half speed turns that into 0.2 s of clip: 0.5 +
// 0.2 = 0.7. Frames spent disabled are not made up later, so the ten after re-enabling add just
// 0.1.
TEST_F(AnimatorTest, TheFrameLoopAdvancesEnabledAnimatorsOnly) {
    Animator* a = AnimatorWith(R"({ "states": [ { "name": "Idle", "clip": "Rise" } ] })");
    a->speed = 0.5f;
    Frames(1 + 20);  // 0.4 s at half speed
    EXPECT_NEAR(body->localPosition().y, 0.7f, 1e-4f);
    a->SetEnabled(false);
    Frames(10);
    EXPECT_NEAR(body->localPosition().y, 0.7f, 1e-4f);  // holds its pose
    a->SetEnabled(true);
    Frames(10);
    EXPECT_NEAR(body->localPosition().y, 0.8f, 1e-4f);
}

namespace {
// Runs a test as a headless program does: nothing shown, physics stepping.
struct Hidden {
    Hidden() {
        PhysicsModule::Install();
        Presentation::SetShown(false);
    }
    // Runs on every way out of the test, a failed assertion included, so later tests find the
    // presentation shown again and the physics module shut down. The scene objects are gone
    // afterwards, and pointers to them with it.
    ~Hidden() {
        Presentation::SetShown(true);
        World::Reset();  // the colliders leave before the physics world does
        PhysicsModule::Shutdown();
    }
};
}  // namespace

// While nothing is shown, a rig with colliders below keeps its state machine
// running but poses its bones only when that can matter: every frame while a
// collider below is on, and otherwise just before it stops or is sent to a
// state by hand. The bones then hold what playing every frame would have left.
TEST_F(AnimatorTest, AHiddenRigPosesItsBonesWhenThePhysicsCanSeeThem) {
    Hidden hidden;
    auto* collider = head->gameObject()->AddComponent<SphereCollider>();
    // Off from the start: the rig does have a collider below it, which keeps its clock running,
    // but nothing needs the bones yet.
    collider->SetEnabled(false);
    Animator* a = AnimatorWith(R"({ "states": [ { "name": "Idle", "clip": "Rise" } ] })");
    Frames(1 + 10);  // 0.2 s
    EXPECT_NEAR(a->GetCurrentNormalizedTime(), 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(body->localPosition().y, 0.5f);  // still the rest pose
    collider->SetEnabled(true);
    // The time that passed unposed is not lost. The clock goes from 0.2 to 0.3 during these
    // frames, so the body lands on 0.5 + 0.3 = 0.8 and not on 0.6.
    Frames(5);
    EXPECT_NEAR(body->localPosition().y, 0.8f, 1e-4f);  // posed every frame
    collider->SetEnabled(false);
    // The clock runs on to 0.4 while the bones keep the 0.8 of the last posed frame. The disable
    // below then writes the pose that is due, 0.5 + 0.4 = 0.9.
    Frames(5);
    EXPECT_NEAR(body->localPosition().y, 0.8f, 1e-4f);
    a->SetEnabled(false);  // a rig going limp: the physics takes over this pose
    EXPECT_NEAR(body->localPosition().y, 0.9f, 1e-4f);
    a->SetEnabled(true);
    // These frames bring the clock to 0.5. Play first writes that pose, 0.5 + 0.5 = 1.0, and only
    // then goes back to zero, which is why the body reads 1.0 while the normalised time reads 0.
    Frames(5);
    a->Play("Idle", 0.0f);  // the pose of before the jump, then the jump
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(a->GetCurrentNormalizedTime(), 0.0f, 1e-6f);
    Presentation::SetShown(true);
    // One shown frame from time zero poses the body again: 0.5 + 0.02 = 0.52.
    Frames(1);
    EXPECT_NEAR(body->localPosition().y, 0.52f, 1e-4f);
}

// Whether a rig has colliders below is looked up again when its hierarchy
// changes: one that had none rests entirely (state and pose) until a
// collider is added or brought under it.
TEST_F(AnimatorTest, AHiddenAnimatorNoticesCollidersAddedBelowIt) {
    Hidden hidden;
    Animator* a = AnimatorWith(R"({ "states": [ { "name": "Idle", "clip": "Rise" } ] })");
    Frames(1 + 10);
    EXPECT_FLOAT_EQ(a->GetCurrentNormalizedTime(), 0.0f);  // only ever seen: rests
    // Adding the component ends the rest. The clock starts from zero and does not catch up on the
    // rested frames: ten frames make 0.2 s, hence a height of 0.7.
    head->gameObject()->AddComponent<SphereCollider>();
    Frames(10);
    EXPECT_NEAR(body->localPosition().y, 0.7f, 1e-4f);

    // A second rig for the same controller. Its bone is also called Body, so the clip's path finds
    // it, but it rests at height 0.
    GameObject* other = GameObject::Create("Other");
    Transform* bone = GameObject::Create("Body")->transform();
    bone->SetParent(other->transform(), false);
    Animator* b = other->AddComponent<Animator>();
    b->SetController(a->controller.get());
    Frames(5);
    // The first animator has already moved on with this very controller, so a reading of zero also
    // shows that each of the two keeps its own time.
    EXPECT_FLOAT_EQ(b->GetCurrentNormalizedTime(), 0.0f);
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>();
    // Here the collider exists beforehand and only the parent changes, which must wake the
    // animator just as well. Five frames from zero give 0.1.
    ball->transform()->SetParent(bone, false);
    Frames(5);
    EXPECT_NEAR(bone->localPosition().y, 0.1f, 1e-4f);
}

// A trigger stays set until a transition uses it up, and GetBool reads it without consuming it.
// The checks follow it through both outcomes: taken by a transition, and left waiting until
// ResetTrigger clears it.
TEST_F(AnimatorTest, TriggerCausesTransitionAndIsConsumed) {
    Animator* a = AnimatorWith(R"({
        "parameters": [ { "name": "Win", "type": "Trigger" } ],
        "states": [ { "name": "Idle", "clip": "Rise" }, { "name": "Win", "clip": "Turn" } ],
        "transitions": [ { "from": "Any", "to": "Win", "duration": 0, "canTransitionToSelf": false,
                           "conditions": [ { "parameter": "Win", "mode": "If" } ] } ] })");
    a->Advance(0.1f);
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    a->SetTrigger("Win");
    EXPECT_TRUE(a->GetBool("Win"));
    // The step that takes a transition of zero duration enters the new state at time zero. The
    // 0.02 s is not carried over, so the half second that follows reads 0.5 and not 0.52.
    a->Advance(0.02f);
    EXPECT_EQ(a->GetCurrentStateName(), "Win");
    EXPECT_FALSE(a->GetBool("Win"));  // consumed
    a->Advance(0.5f);
    EXPECT_NEAR(a->GetCurrentNormalizedTime(), 0.5f, 1e-5f);  // not restarted
    // In Win already, with no transition to itself: the trigger waits.
    a->SetTrigger(Animator::StringToHash("Win"));
    // The transition from Any would match in this state too; canTransitionToSelf being false holds
    // it back, and a transition that is not taken consumes nothing.
    a->Advance(0.02f);
    EXPECT_TRUE(a->GetBool("Win"));
    a->ResetTrigger("Win");
    EXPECT_FALSE(a->GetBool("Win"));
}

// Tries one transition from A to B under different condition modes, each time through the setter
// that fits the parameter's type. Pairs around the threshold pin the comparisons as strict:
// against 0.1, a value of 0.2 passes Greater and 0.1 does not.
TEST_F(AnimatorTest, ConditionsOnEachParameterType) {
    struct Case {
        const char* type;
        const char* mode;
        float threshold;
        const char* set;  // which setter to use
        // Held as a float for all three types: a bool is true when it is not zero, and an int is
        // cast back before it is set.
        float value;
        bool moves;
    };
    const Case cases[] = {
        {"Bool", "If", 0, "bool", 1, true},          {"Bool", "If", 0, "bool", 0, false},
        {"Bool", "IfNot", 0, "bool", 0, true},       {"Bool", "IfNot", 0, "bool", 1, false},
        {"Float", "Greater", 0.1f, "float", 0.2f, true}, {"Float", "Greater", 0.1f, "float", 0.1f, false},
        {"Float", "Less", 0.1f, "float", 0.05f, true},   {"Float", "Less", 0.1f, "float", 0.1f, false},
        {"Int", "Equals", 3, "int", 3, true},        {"Int", "Equals", 3, "int", 4, false},
        {"Int", "NotEqual", 3, "int", 4, true},      {"Int", "Greater", 3, "int", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.mode + " " + std::to_string(c.value));
        // Removes the animator of the case before, so that the duck carries one at a time and
        // GetComponent cannot return an old one.
        Object::DestroyImmediate(duck->GetComponent<Animator>());
        // Defaults that would not pass a condition of their own.
        Animator* a = AnimatorWith(std::string(R"({ "parameters": [ { "name": "p", "type": ")") + c.type +
                                   R"(", "defaultBool": )" + (std::string(c.mode) == "IfNot" ? "true" : "false") +
                                   R"(, "defaultFloat": 0.1, "defaultInt": 3 } ],
            "states": [ { "name": "A" }, { "name": "B" } ],
            "transitions": [ { "from": "A", "to": "B", "duration": 0,
                               "conditions": [ { "parameter": "p", "mode": ")" + c.mode +
                                   R"(", "threshold": )" + std::to_string(c.threshold) + R"( } ] } ] })");
        // Copied into a std::string so that the comparisons below compare text; on the plain char
        // pointers they would compare addresses.
        std::string set = c.set;
        if (set == "bool") a->SetBool("p", c.value != 0);
        if (set == "float") a->SetFloat("p", c.value);
        if (set == "int") a->SetInteger("p", static_cast<int>(c.value));
        a->Advance(0.02f);
        EXPECT_EQ(a->GetCurrentStateName(), c.moves ? "B" : "A");
    }
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClip) {
    Animator* a = AnimatorWith(R"({
        "parameters": [ { "name": "Go", "type": "Bool" } ],
        "states": [ { "name": "Idle", "clip": "Rise" }, { "name": "Stomp", "clip": "RiseOnce" },
                    { "name": "Other" } ],
        "transitions": [ { "from": "Stomp", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0 },
                         { "from": "Idle", "to": "Other", "hasExitTime": true, "exitTime": 0.5, "duration": 0,
                           "conditions": [ { "parameter": "Go", "mode": "If" } ] } ] })");
    a->Play("Stomp");
    a->Advance(0.4f);
    EXPECT_EQ(a->GetCurrentStateName(), "Stomp");
    EXPECT_NEAR(body->localPosition().y, 0.9f, 1e-5f);
    a->Advance(0.2f);  // past the end of the half-second clip
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    // A looping state leaves at its exit mark of a later loop, once the
    // condition holds.
    a->Advance(0.7f);  // normalised 0.7, past the first mark
    // The mark at 0.5 went by while Go was false, and setting Go later does not bring it back. The
    // next mark is 1.5: the step from 0.7 to 1.2 does not reach it, the step from 1.2 to 1.6 does.
    a->SetBool("Go", true);
    a->Advance(0.5f);  // 1.2
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    a->Advance(0.4f);  // 1.6: passed 1.5
    EXPECT_EQ(a->GetCurrentStateName(), "Other");
}

// Still has no clip, so fading to it means fading to the rest pose at 0.5.
TEST_F(AnimatorTest, CrossFadeBlendsThePoses) {
    Animator* a = AnimatorWith(R"({
        "parameters": [ { "name": "Up", "type": "Trigger" } ],
        "states": [ { "name": "Still" }, { "name": "Raised", "clip": "Rise", "speed": 0 } ],
        "transitions": [ { "from": "Still", "to": "Raised", "duration": 0.2,
                           "conditions": [ { "parameter": "Up", "mode": "If" } ] } ] })");
    // At speed 0 "Raised" holds the clip's pose at the time it was entered.
    a->Play("Raised", 0.5f);
    // A zero step writes the pose for the present time without moving the clock.
    a->Advance(0);
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-5f);
    a->CrossFade("Still", 0.2f);
    // Halfway through the 0.2 s fade each pose weighs one half. Until the fade ends the state
    // being left counts as the current one and the target as the next; the second 0.1 s completes
    // the change.
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_EQ(a->GetCurrentStateName(), "Raised");
    EXPECT_EQ(a->GetNextStateName(), "Still");
    EXPECT_NEAR(body->localPosition().y, 0.75f, 1e-5f);  // half way between 1.0 and the rest 0.5
    a->Advance(0.1f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(a->GetCurrentStateName(), "Still");
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-5f);
    // A transition with a duration fades the same way.
    a->SetTrigger("Up");
    // Conditions are checked even in a zero step, so the fade starts here. The 0.25 s below
    // outlasts its 0.2 s.
    a->Advance(0.0f);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_EQ(a->GetNextStateName(), "Raised");
    a->Advance(0.25f);
    EXPECT_EQ(a->GetCurrentStateName(), "Raised");
}

// Idle is listed second, so starting in it shows that defaultState wins over list order.
TEST_F(AnimatorTest, RebindReturnsToTheDefaultStateParametersAndRestPose) {
    Animator* a = AnimatorWith(R"({
        "defaultState": "Idle",
        "parameters": [ { "name": "Speed", "type": "Float", "defaultFloat": 0.25 } ],
        "states": [ { "name": "Other", "clip": "Turn" }, { "name": "Idle", "clip": "Rise" } ] })");
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    a->SetFloat("Speed", 3);
    a->Advance(0.3f);
    a->Play("Other");
    a->Advance(0.5f);
    EXPECT_NE(head->localEulerAngles().y, 0.0f);
    // Rebind restores the bones at once, with no Advance before the checks. The head goes back as
    // well, although the Idle clip has no track for it.
    a->Rebind();
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.25f);
    EXPECT_NEAR(a->GetCurrentNormalizedTime(), 0.0f, 1e-6f);
    EXPECT_EQ(body->localPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(head->localRotation(), Quaternion::identity());
    // Warm-up: rebind and advance by hand.
    a->Advance(0.4f);
    EXPECT_NEAR(body->localPosition().y, 0.9f, 1e-5f);
}

// An unknown name is reported once, whichever setter uses it: three calls with Nope make one
// error. A call that fails leaves the current state alone.
TEST_F(AnimatorTest, UnknownNamesLogOnceAndDoNothing) {
    Animator* a = AnimatorWith(R"({ "parameters": [ { "name": "Win", "type": "Trigger" },
                                                      { "name": "Up", "type": "Bool" } ],
                                    "states": [ { "name": "Idle" } ] })");
    LogCapture capture;
    a->SetTrigger("Nope");
    a->SetTrigger("Nope");
    a->SetFloat("Nope", 1);
    EXPECT_EQ(capture.ErrorCount(), 1u);
    EXPECT_TRUE(capture.ContainsError("\"Nope\""));
    a->SetFloat("Win", 2);  // a trigger is not a float
    EXPECT_TRUE(capture.ContainsError("on a trigger parameter"));
    a->Play("Missing");
    EXPECT_TRUE(capture.ContainsError("no state named 'Missing'"));
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    // Remembers the count so far, so that the calls below are judged only by the errors they add.
    size_t errors = capture.ErrorCount();
    a->SetBool(Animator::StringToHash("Up"), true);  // by id
    EXPECT_TRUE(a->GetBool("Up"));
    EXPECT_EQ(capture.ErrorCount(), errors);
    // Without a controller nothing happens, with one error.
    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Win");
    bare->SetBool("Up", true);
    bare->Advance(1);
    EXPECT_EQ(capture.ErrorCount(), errors + 1);
    EXPECT_TRUE(capture.ContainsError("without a controller"));
}

// Each transition is broken in its own way: an unknown target, a mode that does not suit a float,
// an unknown parameter, and nothing that could ever set it off. All of them are dropped, which
// leaves the compiled list empty, and the unknown default state gives way to the first one, A.
TEST_F(AnimatorTest, BrokenControllersAreReportedAndStillRun) {
    LogCapture capture;
    Animator* a = AnimatorWith(R"({
        "parameters": [ { "name": "f", "type": "Float" } ],
        "states": [ { "name": "A", "clip": "Rise" }, { "name": "B" } ],
        "transitions": [ { "from": "A", "to": "Nowhere", "conditions": [ { "parameter": "f", "mode": "Greater" } ] },
                         { "from": "A", "to": "B", "conditions": [ { "parameter": "f", "mode": "If" } ] },
                         { "from": "A", "to": "B", "conditions": [ { "parameter": "g", "mode": "If" } ] },
                         { "from": "A", "to": "B" } ],
        "defaultState": "Missing" })");
    EXPECT_TRUE(capture.ContainsError("no state named 'Nowhere'"));
    EXPECT_TRUE(capture.ContainsError("does not fit the parameter's type"));
    EXPECT_TRUE(capture.ContainsError("no parameter named 'g'"));
    EXPECT_TRUE(capture.ContainsError("neither conditions nor an exit time"));
    EXPECT_TRUE(capture.ContainsError("no state named 'Missing'"));
    EXPECT_TRUE(a->controller->compiledTransitions().empty());
    a->SetFloat("f", 5);
    // With no transition left, A simply plays: 0.5 + 0.5 = 1.0.
    a->Advance(0.5f);
    EXPECT_EQ(a->GetCurrentStateName(), "A");
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, MissingAndDestroyedChildrenAreSkipped) {
    auto clip = std::make_unique<AnimationClip>();
    AnimationTrack t;
    t.path = "Body/Tail";
    t.y = AnimationCurve::Linear(0, 0, 1, 1);
    clip->tracks.push_back(t);
    Assets::Register("Tail", std::move(clip));
    LogCapture capture;
    Animator* a = AnimatorWith(R"({ "states": [ { "name": "A", "clip": "Tail" }, { "name": "B", "clip": "Rise" } ] })");
    // The path is checked when the controller is attached, so the error is there before any Play
    // or Advance.
    EXPECT_TRUE(capture.ContainsError("animates 'Body/Tail', which is not below it"));
    a->Play("B");
    a->Advance(0.2f);
    // Takes away a bone that the animator has already posed, with the head below it. Both a step
    // by hand and the frame loop must then cope with the gap.
    Object::DestroyImmediate(body->gameObject());
    a->Advance(0.2f);  // the bound child is gone: nothing to write, nothing breaks
    Frames(3);
    EXPECT_EQ(a->GetCurrentStateName(), "B");
}

// Loads the DuckAnimator controller from the asset directory instead of from JSON in the test, and
// plays it on a rig of its own.
TEST_F(AnimatorTest, TheDuckContentPlaysEveryMotion) {
    LogCapture capture;
    Assets::SetRoot(SPLASHFIN_ASSET_DIR);
    AnimationModule::Register();
    auto* controller = Assets::Load<AnimatorController>("DuckAnimator");
    ASSERT_NE(controller, nullptr);
    GameObject* d = GameObject::Create("ContentDuck");
    Transform* b = GameObject::Create("Body")->transform();
    b->SetParent(d->transform(), false);
    // The parts are attached before SetController runs, because a track without a matching child
    // logs an error there and the check below allows none.
    for (const char* part : {"Head", "WingL", "WingR"}) GameObject::Create(part)->transform()->SetParent(b, false);
    auto* a = d->AddComponent<Animator>();
    a->SetController(controller);
    EXPECT_EQ(capture.ErrorCount(), 0u) << (capture.Entries().empty() ? "" : capture.Entries().front().text);

    a->Advance(0.5f);
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    EXPECT_NE(b->localPosition(), Vector3::zero());  // the idle bob moves the body
    a->SetFloat("Vertical", 1);
    // Two steps, since the current name stays Idle while a fade runs: the first can start the
    // transition and the second can finish it.
    a->Advance(0.3f);
    a->Advance(0.3f);
    EXPECT_EQ(a->GetCurrentStateName(), "Swim");
    // Back to zero, so that the attacks end in Idle and not in Swim.
    a->SetFloat("Vertical", 0);
    for (const char* attack : {"Stomp", "Punch", "Uppercut"}) {
        SCOPED_TRACE(attack);
        a->SetTrigger(attack);
        a->Advance(0.02f);
        a->Advance(0.2f);
        EXPECT_EQ(a->GetCurrentStateName(), attack);
        // One hundred steps of 0.02 s give the attack 2 s to end.
        for (int i = 0; i < 100; ++i) a->Advance(0.02f);  // the clip ends and the duck settles
        EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    }
    a->SetTrigger("win");
    a->Advance(0.02f);
    a->Advance(0.2f);
    EXPECT_EQ(a->GetCurrentStateName(), "Win");
    for (int i = 0; i < 100; ++i) a->Advance(0.02f);
    EXPECT_EQ(a->GetCurrentStateName(), "Win");  // celebrates until the match ends
    for (const char* name : {"Horizontal", "Win", "up_close", "stomp"})
        EXPECT_TRUE(a->HasParameter(name)) << name;
    EXPECT_EQ(capture.ErrorCount(), 0u);
}
