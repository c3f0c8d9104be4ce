/*
 * Runs small recording behaviours through real engine frames and compares the calls they log with
 * the order expected. The recorders append to one shared list, which the fixture empties before
 * each test and many tests empty again once their setup calls are out of the way. Other tests look
 * at the structures the frame walks depend on: component lookups, references to destroyed objects,
 * the transform hierarchy and the mask of hooks each type overrides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Presentation.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "scene/EngineFixture.h"

using namespace Pellmoor::Platform;

namespace {
// Entries have the form label.Hook, in the order the calls happened across all objects.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
    PELLMOOR_OBJECT(Recorder, Behaviour)
public:
    // Read at the moment of each call, so a changed label shows up only in later entries.
    std::string label = "r";
    static void Reflect(TypeBuilder<Recorder>& t) { t.PELLMOOR_FIELD(label); }
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(label + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

// Runs before the ordinary behaviours.
class EarlyRecorder : public Recorder {
    PELLMOOR_OBJECT(EarlyRecorder, Recorder)
public:
    // Lower values run first, and the other recorders stay at the default order.
    static void Reflect(TypeBuilder<EarlyRecorder>& t) { t.ExecutionOrder(-100); }
};

// A specialised transform: adding one replaces the plain transform in place.
class SpecialTransform : public Transform {
    PELLMOOR_OBJECT(SpecialTransform, Transform)
};

// On an active object AddComponent runs Awake and OnEnable before it returns, so those two are
// logged under the default "r". On an inactive object they come later and carry the given label.
Recorder* AddRecorder(GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
}
}  // namespace

class Lifecycle : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }
};

TEST_F(Lifecycle, FrameOrderWithStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();  // Awake/OnEnable run at once, label still "r"
    g_calls.clear();
    Frames(1);  // first frame has no elapsed time: no fixed step
    Frames(1);
    // The first frame has no fixed step, so Start is followed directly by Update. The second lasts
    // 0.02 s, exactly one fixed step, and FixedUpdate comes ahead of Update.
    std::vector<std::string> expected = {"r.Start",      "r.Update",     "r.LateUpdate",
                                         "r.FixedUpdate", "r.Update", "r.LateUpdate"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(Lifecycle, ExecutionOrderThenCreationOrder) {
    GameObject* go = GameObject::Create("A");
    AddRecorder(go, "first");
    AddRecorder(go, "second");
    auto* early = go->AddComponent<EarlyRecorder>();
    early->label = "early";
    g_calls.clear();
    Frames(1);
    std::vector<std::string> updates;
    // The dot in ".Update" matters: it keeps out FixedUpdate and LateUpdate, whose names also end
    // in Update.
    for (auto& c : g_calls)
        if (c.find(".Update") != std::string::npos) updates.push_back(c);
    EXPECT_EQ(updates, (std::vector<std::string>{"early.Update", "first.Update", "second.Update"}));
}

TEST_F(Lifecycle, DisableRunsBeforeDestroyAndDestructionIsDeferred) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    Frames(2);
    Ref<GameObject> childRef(child);
    g_calls.clear();
    // Only the parent is passed to Destroy; the child must go with it because it sits below it in
    // the hierarchy.
    Object::Destroy(parent);
    EXPECT_TRUE(childRef) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(childRef);
    // A call that was never logged gets the position g_calls.size(), behind all recorded ones, so
    // a missing OnDisable fails the comparisons below.
    auto pos = [](const std::string& s) { return std::find(g_calls.begin(), g_calls.end(), s) - g_calls.begin(); };
    EXPECT_LT(pos("p.OnDisable"), pos("p.OnDestroy"));
    EXPECT_LT(pos("c.OnDisable"), pos("c.OnDestroy"));
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "c.OnDestroy"), 1);
}

TEST_F(Lifecycle, InactiveObjectsWakeOnFirstActivation) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = AddRecorder(go, "r");
    Frames(2);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    // Both calls happen inside SetActive, without a frame in between. Start is absent because it
    // waits for the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    go->SetActive(false);
    EXPECT_FALSE(r->isActiveAndEnabled());
    EXPECT_EQ(g_calls.back(), "r.OnDisable");
}

TEST_F(Lifecycle, DisabledBehaviourWakesButNeitherStartsNorUpdates) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = AddRecorder(go, "r");
    // Must come before the activation, or OnEnable would be logged along with Awake.
    r->SetEnabled(false);
    go->SetActive(true);
    Frames(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake"}));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(g_calls[1], "r.OnEnable");
    EXPECT_EQ(g_calls[2], "r.Start");
}

TEST_F(Lifecycle, ComponentSearchCoversChildrenInactiveAndParents) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(a->transform());
    b->SetActive(false);
    auto* deep = AddRecorder(b, "deep");
    // B is inactive, so the plain search passes its recorder by; the argument true brings inactive
    // objects in.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), deep);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    // The upward search begins at the object itself, so B finds its own transform and not that of
    // A.
    EXPECT_EQ(b->GetComponentInParent<Transform>(true), b->transform());
    auto* top = AddRecorder(root, "top");
    EXPECT_EQ(a->GetComponentInParent<Recorder>(), top);
    EXPECT_EQ(root->GetOrAddComponent<Recorder>(), top);
    // The path is relative to the transform it is called on, so it leaves out the name Root.
    EXPECT_EQ(root->transform()->Find("A/B"), b->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
}

// Lookups by kind read the object's list of component types, which has to
// follow every add, the transform's replacement and every removal.
TEST_F(Lifecycle, ComponentLookupsFollowAddsReplacementsAndRemovals) {
    GameObject* go = GameObject::Create("Go");
    Recorder* first = AddRecorder(go, "first");
    auto* early = go->AddComponent<EarlyRecorder>();
    // With two matching components the one added first wins, although EarlyRecorder runs earlier
    // in a frame.
    EXPECT_EQ(go->GetComponent<Recorder>(), first);
    EXPECT_EQ(go->GetComponent<EarlyRecorder>(), early);
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 2u);  // EarlyRecorder is a Recorder

    // A Transform pointer fetched before this call no longer names the object's transform, so it
    // has to be read again from the object.
    auto* special = go->AddComponent<SpecialTransform>();
    EXPECT_EQ(go->transform(), special);
    EXPECT_EQ(go->GetComponent<SpecialTransform>(), special);
    EXPECT_EQ(go->GetComponent<Transform>(), special);

    Object::DestroyImmediate(first);
    EXPECT_EQ(go->GetComponent<Recorder>(), early);
    EXPECT_EQ(go->GetComponent(TypeOf<EarlyRecorder>()), early);
    // The two lists run in parallel, one type for each component at the same index. Equal sizes
    // are required first because the loop indexes both.
    ASSERT_EQ(go->components().size(), go->componentTypes().size());
    for (size_t i = 0; i < go->components().size(); ++i)
        EXPECT_EQ(&go->components()[i]->GetTypeInfo(), go->componentTypes()[i]) << i;
}

TEST_F(Lifecycle, RefReadsEmptyAfterImmediateDestroy) {
    GameObject* go = GameObject::Create("A");
    Ref<Recorder> ref(AddRecorder(go, "r"));
    Ref<GameObject> goRef(go);
    ASSERT_TRUE(ref);
    Object::DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    // An emptied reference still knows that it once had a target, beyond merely reading as false.
    EXPECT_TRUE(ref.IsStale());
}

TEST_F(Lifecycle, TransformHierarchyKeepsWorldPlacement) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("C");
    child->transform()->SetPosition({10, 0, 5});
    // With true the child stays where it is in the world and its local values are recomputed. The
    // offset from the parent is (0,0,5); undoing the 90° turn gives (-5,0,0), and undoing the
    // scale of 2 gives (-2.5,0,0).
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_TRUE(child->transform()->position() == Vector3(10, 0, 5));
    // In the parent's frame (turned 90° about Y, scaled 2) the point lies on -X.
    Vector3 local = child->transform()->localPosition();
    EXPECT_NEAR(local.x, -2.5f, 1e-4f);
    EXPECT_NEAR(local.z, 0.0f, 1e-4f);
    // Scale comes first, then rotation, then translation: (1,0,0) becomes (2,0,0), turns to
    // (0,0,-2) and lands at (10,0,-2).
    Vector3 p = parent->transform()->TransformPoint({1, 0, 0});
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.z, -2.0f, 1e-4f);
    Vector3 back = parent->transform()->InverseTransformPoint(p);
    EXPECT_TRUE(back == Vector3(1, 0, 0));
    // A parent that moves carries the child.
    parent->transform()->SetPosition({0, 0, 0});
    // The local position is still (-2.5,0,0), which scales to (-5,0,0) and turns to (0,0,5), now
    // measured from the origin.
    EXPECT_NEAR(child->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(child->transform()->position().z, 5.0f, 1e-4f);
}

namespace {
// Uses plain == on each component without a tolerance, so a rotation that was computed along a
// slightly different path counts as a mismatch.
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

// A rotation read right after a move (without the matrix) is bit for bit the
// one the brought-up-to-date transform keeps, whether the transform is a
// root, under a parent that is up to date, or under one that moved too; and
// the position read after it still sees the move.
TEST_F(Lifecycle, ARotationReadAfterAMoveIsTheOneTheTransformKeeps) {
    GameObject* root = GameObject::Create("R");
    root->transform()->SetPosition({3, 1, -2});
    root->transform()->SetRotation(Quaternion::Euler(10, 37, -5));
    GameObject* mid = GameObject::Create("M");
    mid->transform()->SetParent(root->transform(), false);
    mid->transform()->SetLocalRotation(Quaternion::Euler(0, -71, 12));
    GameObject* leaf = GameObject::Create("L");
    leaf->transform()->SetParent(mid->transform(), false);
    struct Case {
        const char* name;
        Transform* moved;  // gets a new local rotation and position
        Transform* read;   // whose rotation is read first
    };
    const Case cases[] = {
        {"root", root->transform(), root->transform()},
        {"child of an up-to-date parent", leaf->transform(), leaf->transform()},
        {"child of a moved parent", mid->transform(), leaf->transform()},
    };
    float angle = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)leaf->transform()->position();  // everything up to date
        // The angle grows to 28, 51 and 74 over the three cases, so each one really changes the
        // transform. The next line uses the same value as the X position.
        c.moved->SetLocalRotation(Quaternion::Euler(0, angle += 23, 3));
        c.moved->SetLocalPosition({angle, 0.5f, 1});
        // The order of these reads is the point of the test: rotation first, while the transform
        // is still out of date, then position, which brings it up to date, then rotation again to
        // compare with the first.
        const Quaternion early = c.read->rotation();
        const Vector3 at = c.read->position();
        EXPECT_TRUE(SameBits(early, c.read->rotation()));
        // The matrix agrees with the rotation read first.
        const Vector3 f = c.read->TransformPoint({0, 0, 1}) - at;
        // Subtracting the position leaves only the turned forward axis. No object here is scaled,
        // so it must match the rotation applied to the same axis, within the rounding of the
        // matrix.
        const Vector3 g = early * Vector3{0, 0, 1};
        EXPECT_NEAR(f.x, g.x, 1e-4f);
        EXPECT_NEAR(f.y, g.y, 1e-4f);
        EXPECT_NEAR(f.z, g.z, 1e-4f);
    }
}

TEST_F(Lifecycle, CannotParentUnderOwnDescendant) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->transform()->SetParent(a->transform());
    LogCapture log;
    // Accepting this would close a loop of parents, and a walk up the hierarchy would never reach
    // a root. The call leaves the parent as it was and logs one error.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1u);
}

namespace {
// Overrides only LateUpdate; a subclass adds Update.
class LateOnly : public Behaviour {
    PELLMOOR_OBJECT(LateOnly, Behaviour)
public:
    void LateUpdate() override { g_calls.push_back("LateOnly.LateUpdate"); }
};

class LateAndUpdate : public LateOnly {
    PELLMOOR_OBJECT(LateAndUpdate, LateOnly)
public:
    void Update() override { g_calls.push_back("LateAndUpdate.Update"); }
};

class NoHooks : public Behaviour {
    PELLMOOR_OBJECT(NoHooks, Behaviour)
};
}  // namespace

TEST_F(Lifecycle, FrameHooksRunOnlyWhereATypeOverridesThem) {
    struct Case {
        const TypeInfo& type;
        uint8_t hooks;
    };
    // The masks include inherited overrides: EarlyRecorder defines no hook of its own and still
    // has the three of Recorder.
    const Case cases[] = {
        {TypeOf<Recorder>(), HookFixedUpdate | HookUpdate | HookLateUpdate},
        {TypeOf<EarlyRecorder>(), HookFixedUpdate | HookUpdate | HookLateUpdate},
        {TypeOf<LateOnly>(), HookLateUpdate},
        {TypeOf<LateAndUpdate>(), HookUpdate | HookLateUpdate},
        {TypeOf<NoHooks>(), 0},
    };
    // The casts to int make a failure print numbers, since uint8_t would be printed as a
    // character.
    for (const Case& c : cases) EXPECT_EQ(int(c.type.hooks), int(c.hooks)) << c.type.name;

    GameObject* go = GameObject::Create("G");
    go->AddComponent<NoHooks>();
    go->AddComponent<LateAndUpdate>();
    go->AddComponent<LateOnly>();
    Frames(1);
    // The subclass runs the LateUpdate it inherits.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"LateAndUpdate.Update", "LateOnly.LateUpdate", "LateOnly.LateUpdate"}));
}

namespace {
// An Update overload beside the hook must not hide the hook from the walks.
class OverloadedUpdate : public Behaviour {
    PELLMOOR_OBJECT(OverloadedUpdate, Behaviour)
public:
    void Update() override { g_calls.push_back("OverloadedUpdate.Update"); }
    // With this second overload a bare &OverloadedUpdate::Update is ambiguous, so detecting the
    // hook has to pick out the version without parameters.
    void Update(float) {}
};
}  // namespace

TEST_F(Lifecycle, AnOverloadedHookStillRuns) {
    EXPECT_TRUE(TypeOf<OverloadedUpdate>().hooks & HookUpdate);
    GameObject::Create("G")->AddComponent<OverloadedUpdate>();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OverloadedUpdate.Update"}));
}

namespace {
// Its Update and LateUpdate only feed the picture (until told otherwise).
class PictureOnly : public Recorder {
    PELLMOOR_OBJECT(PictureOnly, Recorder)
public:
    // Replaces the Awake of Recorder without calling it, so this type logs no Awake entry.
    void Awake() override { SetPresentationHooks(HookUpdate | HookLateUpdate); }
    // The new mask replaces the old one and adds nothing to it: marking only HookFixedUpdate makes
    // Update and LateUpdate ordinary hooks again.
    void Mark(uint8_t hooks) { SetPresentationHooks(hooks); }
};
}  // namespace

// While nothing is shown the walks pass presentation hooks by; forcing
// presentation on (or showing frames) calls them again at once, and a
// behaviour can change which of its hooks are presentation-only at any time.
TEST_F(Lifecycle, PresentationHooksRunOnlyWhilePresentationIsOn) {
    GameObject* go = GameObject::Create("G");
    auto* picture = go->AddComponent<PictureOnly>();
    picture->label = "p";
    Frames(1);  // Awake, OnEnable, Start and the first frame, shown
    struct Step {
        bool shown, forced;
        uint8_t presentationHooks;
        std::vector<std::string> calls;
    };
    // The steps run in sequence on one behaviour, so they also test the switches between states.
    // In the fifth, nothing is shown and only FixedUpdate is marked, so it alone is skipped.
    const Step steps[] = {
        {true, false, HookUpdate | HookLateUpdate, {"p.FixedUpdate", "p.Update", "p.LateUpdate"}},
        {false, false, HookUpdate | HookLateUpdate, {"p.FixedUpdate"}},
        {false, true, HookUpdate | HookLateUpdate, {"p.FixedUpdate", "p.Update", "p.LateUpdate"}},
        {false, false, HookUpdate | HookLateUpdate, {"p.FixedUpdate"}},
        {false, false, HookFixedUpdate, {"p.Update", "p.LateUpdate"}},
        {false, false, 0, {"p.FixedUpdate", "p.Update", "p.LateUpdate"}},
        {true, false, HookFixedUpdate | HookUpdate | HookLateUpdate, {"p.FixedUpdate", "p.Update", "p.LateUpdate"}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        Presentation::SetShown(s.shown);
        Presentation::SetForced(s.forced);
        picture->Mark(s.presentationHooks);
        g_calls.clear();
        Frames(1);
        EXPECT_EQ(g_calls, s.calls);
    }
    // These switches belong to no object of the test, so they are put back for whatever runs next.
    Presentation::SetShown(true);
    Presentation::SetForced(false);
}

// Newcomers join the update order at their places, a few or many at once,
// while destroyed entries wait to be dropped: every walk runs the early ones
// first, each group in creation order, and never a destroyed one.
TEST_F(Lifecycle, NewcomersJoinTheOrderAtTheirPlacesAmongDestroyedEntries) {
    struct Case {
        int newcomers, destroyed;
    };
    // The cases set a few or many newcomers against 30 existing objects, with no, some or more
    // destroyed entries among them.
    for (const Case& c : {Case{3, 0}, Case{3, 3}, Case{40, 0}, Case{40, 3}, Case{40, 8}}) {
        SCOPED_TRACE(std::to_string(c.newcomers) + " newcomers, " + std::to_string(c.destroyed) + " destroyed");
        World::Reset();
        std::vector<std::string> early, normal;
        std::vector<GameObject*> objects;
        auto add = [&](int i, const std::string& prefix) {
            GameObject* go = GameObject::Create(prefix + std::to_string(i));
            objects.push_back(go);
            const std::string label = prefix + std::to_string(i);
            // Every third object is an early one, so the two groups alternate in creation order
            // and have to be separated by the update order.
            if (i % 3 == 0) {
                go->AddComponent<EarlyRecorder>()->label = label;
                early.push_back(label + ".Update");
            } else {
                AddRecorder(go, label);
                normal.push_back(label + ".Update");
            }
        };
        for (int i = 0; i < 30; ++i) add(i, "old");
        Frames(1);
        for (int k = 0; k < c.destroyed; ++k) {
            // Gives the indices 1, 5, 9, 10, 14, 18, 19 and 23 for k from 0 to 7. Among them 9 and
            // 18 are multiples of 3, so early entries are destroyed as well as ordinary ones.
            const size_t at = static_cast<size_t>(1 + 3 * k + k % 3);
            Object::Destroy(objects[at]);
            // The name can still be read here because Destroy only takes effect at the end of a
            // frame.
            const std::string gone = objects[at]->name() + ".Update";
            // The label is in just one of the two lists; erasing it from the other changes
            // nothing.
            std::erase(early, gone);
            std::erase(normal, gone);
        }
        Frames(1);  // the destroyed go; their entries may stay behind as holes
        for (int i = 0; i < c.newcomers; ++i) add(i, "new");
        Frames(1);  // the newcomers start
        g_calls.clear();
        Frames(1);
        std::vector<std::string> updates;
        for (const std::string& call : g_calls)
            if (call.find(".Update") != std::string::npos) updates.push_back(call);
        // Newcomers were appended to their own group, so new0 is expected right after the last old
        // early entry and ahead of every ordinary one, old or new.
        std::vector<std::string> expected = early;
        expected.insert(expected.end(), normal.begin(), normal.end());
        EXPECT_EQ(updates, expected);
    }
}
