/*
 * Runs small physics scenes frame by frame and checks which trigger and collision callbacks reach
 * which object, in which frame and in which order. A test builds colliders through the fixture,
 * attaches listeners that append lines such as "Zone.TriggerEnter(Agent)" to the shared events
 * list, steps with Frames and collects the lines with Take. A Take whose result is dropped clears
 * the setup's lines, so that later counts cover only the frames after it. The behaviours at the
 * top drive the scenes: some move a controller or change the world from inside a callback, the
 * others record contacts or ignore them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "physics/PhysicsFixture.h"
#include "platform/core/Time.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

using namespace Pellmoor::Platform;

namespace {

// Moves its controller along a fixed velocity in every fixed step.
class PhysicsTestWalker : public Behaviour {
    PELLMOOR_OBJECT(PhysicsTestWalker, Behaviour)
public:
    // In world units per second. FixedUpdate scales it by the delta time, so 2.5 becomes 0.05 in a
    // step of 0.02 seconds.
    Vector3 velocity;
    void FixedUpdate() override {
        if (auto* cc = GetComponent<CharacterController>(); cc && cc->isActiveAndEnabled())
            cc->Move(velocity * Time::deltaTime());
    }
};

// Reacts to its first trigger enter the way pickups do.
class PhysicsTestPickup : public Behaviour {
    PELLMOOR_OBJECT(PhysicsTestPickup, Behaviour)
public:
    enum class Reaction { DisableCollider, DestroyObject, DeactivateObject } reaction = Reaction::DisableCollider;
    void OnTriggerEnter(Collider*) override {
        // Three routes out of the world: the collider alone, the whole object, or the object's
        // active state. The lookup by the base type Collider finds the pickup's shape whatever its
        // concrete type.
        switch (reaction) {
            case Reaction::DisableCollider: GetComponent<Collider>()->SetEnabled(false); break;
            case Reaction::DestroyObject: Object::Destroy(gameObject()); break;
            case Reaction::DeactivateObject: gameObject()->SetActive(false); break;
        }
    }
};

// Takes a collider out of the world from inside a stay callback, once armed:
// the stays still pending in that step name it too.
class PhysicsTestStayReaction : public Behaviour {
    PELLMOOR_OBJECT(PhysicsTestStayReaction, Behaviour)
public:
    enum class Reaction { DestroyTarget, DisableTarget, TargetTurnsSolid, TargetLeavesAndComesBack, DestroySelf };
    Reaction reaction = Reaction::DestroyTarget;
    Collider* when = nullptr;  // reacts in the stay with this collider
    // The collider the reaction is applied to. It can differ from the one that sets the reaction
    // off, so its own stays may still be waiting at that moment. DestroySelf does not use it.
    Collider* target = nullptr;
    // Lets the scene settle first: stays before arming pass without effect, and one arming gives
    // one reaction.
    bool armed = false;
    void OnTriggerStay(Collider* other) override {
        if (!armed || other != when) return;
        // Cleared before the switch, because DestroySelf frees this object and no member may be
        // touched after it. It also keeps a later stay from reacting again.
        armed = false;
        switch (reaction) {
            case Reaction::DestroyTarget: Object::DestroyImmediate(target->gameObject()); break;
            case Reaction::DisableTarget: target->SetEnabled(false); break;
            case Reaction::TargetTurnsSolid: target->SetIsTrigger(false); break;
            case Reaction::TargetLeavesAndComesBack:
                // The collider ends up enabled as before, but it has left the world in between, so
                // the overlap has to count as a new contact and not as a continued one.
                target->SetEnabled(false);
                target->SetEnabled(true);
                break;
            case Reaction::DestroySelf: Object::DestroyImmediate(gameObject()); break;  // last: this is gone now
        }
    }
};

// Listeners to some of the contact hooks, writing "<label>.<Callback>(<other object>)".
struct PhysicsTestScribe {
    // Has to be set before the first contact arrives, since Write uses it without a null check.
    std::vector<std::string>* log = nullptr;
    std::string label;
    void Write(const char* what, Collider* other) const {
        log->push_back(label + "." + what + "(" + other->gameObject()->name() + ")");
    }
};

// Overrides no stay hook, so a stay must pass this behaviour by while its neighbours on the same
// object still hear it.
class PhysicsTestEntersAndExits : public Behaviour {
    PELLMOOR_OBJECT(PhysicsTestEntersAndExits, Behaviour)
public:
    PhysicsTestScribe scribe;
    void OnTriggerEnter(Collider* other) override { scribe.Write("TriggerEnter", other); }
    void OnTriggerExit(Collider* other) override { scribe.Write("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { scribe.Write("CollisionEnter", c.collider); }
    void OnCollisionExit(const Collision& c) override { scribe.Write("CollisionExit", c.collider); }
};

// The counterpart for stays: it overrides no enter or exit hook. Together the two cover each hook
// exactly once, which lets a test predict who writes which line.
class PhysicsTestStays : public Behaviour {
    PELLMOOR_OBJECT(PhysicsTestStays, Behaviour)
public:
    PhysicsTestScribe scribe;
    void OnTriggerStay(Collider* other) override { scribe.Write("TriggerStay", other); }
    void OnCollisionStay(const Collision& c) override {
        // A stay means the two colliders still touch, so the collision must carry at least one
        // contact point.
        EXPECT_GT(c.contactCount(), 0);
        scribe.Write("CollisionStay", c.collider);
    }
};

// Hears the stays through its base.
class PhysicsTestInheritedStays : public PhysicsTestStays {
    PELLMOOR_OBJECT(PhysicsTestInheritedStays, PhysicsTestStays)
};

// Listens to no contact at all.
class PhysicsTestDeaf : public Behaviour {
    PELLMOOR_OBJECT(PhysicsTestDeaf, Behaviour)
public:
    // Counts fixed steps, to show that the behaviour is alive and updated although no contact
    // reaches it.
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Counts whole-line matches, so the callback and both object names must all agree;
// "Zone1.TriggerStay(Agent)" does not count for "Zone".
int Count(const std::vector<std::string>& events, const std::string& e) {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

// Keeps the trigger lines in their order and drops collision lines, such as those of a ball
// resting on the floor. The leading dot ties the match to the callback part of the line.
std::vector<std::string> TriggerEvents(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (const std::string& e : events)
        if (e.find(".Trigger") != std::string::npos) out.push_back(e);
    return out;
}

}  // namespace

// Adds nothing to the fixture; it only gives the tests their suite name. Each test runs on its own
// instance, so no test sees another's events.
class TriggerTest : public PhysicsFixture {};

TEST_F(TriggerTest, ControllerPassingThroughFiresEnterOnceStayWhileInsideAndExitOnLeavingOnBothSides) {
    BoxCollider* zone = Box("Zone", {3, 1, 0}, {1, 2, 2}, 0, true);
    CharacterController* cc = Controller("Agent", {0, 1, 0});
    Log(zone);
    Log(cc);
    cc->gameObject()->AddComponent<PhysicsTestWalker>()->velocity = {2.5f, 0, 0};  // 0.05 per step

    // One list per frame, so that the checks can tell when an event came and not just how often.
    std::vector<std::vector<std::string>> frames;
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        frames.push_back(Take());
    }
    // The first frame has no fixed step, so about 99 steps of 0.05 carry the agent to x = 4.95,
    // well past the zone's far face at 3.5.
    EXPECT_GT(cc->capsuleCenter().x, 4.5f);
    // Returns the single frame in which the event occurred, or -1 if it never did. A second frame
    // with the event, or two in the same frame, is reported as a failure on the way.
    auto frameOf = [&](const std::string& e) {
        int found = -1;
        for (size_t i = 0; i < frames.size(); ++i)
            if (Count(frames[i], e) > 0) {
                EXPECT_EQ(found, -1) << e << " more than once";
                EXPECT_EQ(Count(frames[i], e), 1) << e;
                found = static_cast<int>(i);
            }
        return found;
    };
    const int enter = frameOf("Zone.TriggerEnter(Agent)");
    const int exit = frameOf("Zone.TriggerExit(Agent)");
    ASSERT_GE(enter, 0);
    // The zone is 1 wide and the agent moves 0.05 per step, so even its centre needs 20 steps to
    // cross. Ten frames are a lower bound that does not depend on the agent's radius.
    ASSERT_GT(exit, enter + 10);
    EXPECT_EQ(frameOf("Agent.TriggerEnter(Zone)"), enter);
    EXPECT_EQ(frameOf("Agent.TriggerExit(Zone)"), exit);
    for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
        // The frames of the enter and of the exit carry no stay; each frame strictly between them
        // carries exactly one on either side.
        const int stays = (i > enter && i < exit) ? 1 : 0;
        EXPECT_EQ(Count(frames[i], "Zone.TriggerStay(Agent)"), stays) << "frame " << i;
        EXPECT_EQ(Count(frames[i], "Agent.TriggerStay(Zone)"), stays) << "frame " << i;
    }
}

TEST_F(TriggerTest, SwitchingATriggerOnOverAnOverlappingBodyEntersAndSwitchingItOffSendsNothingMore) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f);
    Rigidbody* body = ball->gameObject()->AddComponent<Rigidbody>();
    BoxCollider* zone = Box("Zone", {0, 1, 0}, {3, 3, 3}, 0, true);
    zone->SetEnabled(false);
    Log(zone);
    Log(ball);
    Frames(5);
    // Puts the ball to sleep on purpose: a zone switched on later must find the overlap although
    // the body itself no longer moves.
    body->Sleep();
    Frames(1);
    ASSERT_TRUE(body->IsSleeping());
    // The zone was off so far, so it has heard nothing. Take also clears the log for the next
    // phase.
    EXPECT_EQ(Count(Take(), "Zone.TriggerEnter(Ball)"), 0);

    zone->SetEnabled(true);
    Frames(1);
    std::vector<std::string> e = Take();
    EXPECT_EQ(Count(e, "Zone.TriggerEnter(Ball)"), 1);
    EXPECT_EQ(Count(e, "Ball.TriggerEnter(Zone)"), 1);
    Frames(2);
    // The enter came in the frame before, so two more frames give two stays.
    EXPECT_EQ(Count(Take(), "Zone.TriggerStay(Ball)"), 2);

    // Switched off while overlapping: no exit and nothing afterwards.
    zone->SetEnabled(false);
    // Three frames leave room for a late exit or stray stay to show up. The ball's collisions with
    // the floor go on, which is why only trigger lines are checked.
    Frames(3);
    EXPECT_TRUE(TriggerEvents(Take()).empty());

    // Being switched off has ended the old contact, so the same overlap gives a fresh enter and
    // not a stay.
    zone->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Count(Take(), "Zone.TriggerEnter(Ball)"), 1);
}

// Many triggers leave in one frame, some coming straight back: the ones that
// left send nothing, the ones back enter anew, the others stay.
TEST_F(TriggerTest, TriggersLeavingTogetherSendNoExitAndThoseBackEnterAgain) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f);
    ball->gameObject()->AddComponent<Rigidbody>();
    std::vector<BoxCollider*> zones;
    for (int i = 0; i < 12; ++i) {
        zones.push_back(Box("Zone" + std::to_string(i), {0, 0.5f, 0}, {2, 2, 2}, 0, true));
        Log(zones.back());
    }
    Frames(3);
    Take();
    // The remainder picks the fate of each zone: 0 is destroyed, 1 is switched off and on again, 2
    // is left alone. With 12 zones each group has four, mixed through the list.
    for (int i = 0; i < 12; ++i) {
        if (i % 3 == 0) Object::Destroy(zones[i]->gameObject());
        if (i % 3 == 1) {
            zones[i]->SetEnabled(false);
            zones[i]->SetEnabled(true);
        }
    }
    Frames(2);
    const std::vector<std::string> e = TriggerEvents(Take());
    for (int i = 0; i < 12; ++i) {
        const std::string z = "Zone" + std::to_string(i);
        EXPECT_EQ(Count(e, z + ".TriggerExit(Ball)"), 0) << z;
        EXPECT_EQ(Count(e, z + ".TriggerEnter(Ball)"), i % 3 == 1 ? 1 : 0) << z;
        // Over two frames a returning zone sends its enter and then one stay, an untouched zone
        // sends two stays, and a destroyed one sends none.
        EXPECT_EQ(Count(e, z + ".TriggerStay(Ball)"), i % 3 == 0 ? 0 : (i % 3 == 1 ? 1 : 2)) << z;
    }
}

TEST_F(TriggerTest, PickupsThatSwitchThemselvesOffInTheEnterGetNoFurtherCallbacks) {
    using Reaction = PhysicsTestPickup::Reaction;
    for (Reaction reaction : {Reaction::DisableCollider, Reaction::DestroyObject, Reaction::DeactivateObject}) {
        // Agent and pickup overlap from the start, so the enter comes with the first step that
        // sees them and the remaining frames would show any callback that still follows it.
        CharacterController* cc = Controller("Agent", {0, 1, 0});
        SphereCollider* pickup = Sphere("PhysicsTestPickup", {0, 1, 0}, 0.5f, true);
        Log(cc);
        Log(pickup);
        pickup->gameObject()->AddComponent<PhysicsTestPickup>()->reaction = reaction;
        // Keeps a reference that can be tested after the frames have run, because in the
        // DestroyObject case the pickup is gone by then and the raw pointer must not be used.
        Ref<GameObject> pickupObject(pickup->gameObject());
        Frames(4);
        std::vector<std::string> e = Take();
        EXPECT_EQ(Count(e, "PhysicsTestPickup.TriggerEnter(Agent)"), 1) << int(reaction);
        EXPECT_EQ(Count(e, "PhysicsTestPickup.TriggerStay(Agent)"), 0) << int(reaction);
        EXPECT_EQ(Count(e, "Agent.TriggerStay(PhysicsTestPickup)"), 0) << int(reaction);
        EXPECT_EQ(Count(e, "Agent.TriggerExit(PhysicsTestPickup)"), 0) << int(reaction);
        EXPECT_EQ(Count(e, "PhysicsTestPickup.TriggerExit(Agent)"), 0) << int(reaction);
        Object::DestroyImmediate(cc->gameObject());
        // In the other two cases the pickup still exists, merely switched off, and has to be
        // removed here so that the next round starts without it.
        if (pickupObject) Object::Destroy(pickupObject.get());
        Frames(1);
        Take();
    }
}

TEST_F(TriggerTest, ColliderOnAChildOfARigidBodyReportsToBothObjects) {
    GameObject* root = Object("Crate", {0, 5, 0});
    Rigidbody* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* part = Object("Part", {0, 5, 0});
    part->transform()->SetParent(root->transform());
    auto* solid = part->AddComponent<BoxCollider>();
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    // The zone's log names the object that carries the collider, "Part", and not the one that
    // carries the body.
    Log(zone);
    Log(solid);
    // The crate has no collider of its own. It hears the contact only because the child's collider
    // belongs to its body, so its log is attached directly.
    root->AddComponent<PhysicsContactLog>()->log = &events;
    EXPECT_EQ(solid->attachedRigidbody(), body);
    Frames(1);
    // At y = 5 the part is far above the zone, whose top is at y = 1.
    EXPECT_TRUE(Take().empty());

    body->MovePosition({0, 0.5f, 0});
    Frames(2);
    std::vector<std::string> e = Take();
    EXPECT_EQ(Count(e, "Zone.TriggerEnter(Part)"), 1);
    EXPECT_EQ(Count(e, "Part.TriggerEnter(Zone)"), 1);
    EXPECT_EQ(Count(e, "Crate.TriggerEnter(Zone)"), 1);
    // The kinematic body must end exactly at its target, with no gravity or push from the zone
    // moving it further.
    EXPECT_NEAR(root->transform()->position().y, 0.5f, 1e-5f);
}

TEST_F(TriggerTest, OnlyPairsWithSomethingMovingAndLayersThatCollideTrigger) {
    const int water = LayerMask::NameToLayer("Water");
    // Static against static: never.
    Box("Static zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    Box("Static block", {0, 0, 0}, {1, 1, 1});
    // A controller on a layer the matrix keeps away from Water.
    Box("Water zone", {10, 0, 0}, {2, 2, 2}, water, true);
    CharacterController* cc = Controller("Swimmer", {10, 0, 0});
    cc->gameObject()->SetLayer(9);
    Physics::IgnoreLayerCollision(9, water);
    Box("Zone", {20, 0, 0}, {2, 2, 2}, 0, true);
    CharacterController* other = Controller("Walker", {20, 0, 0});
    for (Component* c : std::vector<Component*>{cc, other}) Log(c);
    Frames(3);  // the first frame has no fixed step
    std::vector<std::string> e = Take();
    // Of three frames two have a step: the first gives the enter, the second the stay. Comparing
    // the whole log also shows that the swimmer heard nothing from the water zone it stands in.
    EXPECT_EQ(e, (std::vector<std::string>{"Walker.TriggerEnter(Zone)", "Walker.TriggerStay(Zone)"}));

    // Letting the layers meet again brings the pair in.
    Physics::IgnoreLayerCollision(9, water, false);
    // Nobody has moved, so the changed layer matrix alone must bring up the pair in the next step.
    Frames(1);
    EXPECT_EQ(Count(Take(), "Swimmer.TriggerEnter(Water zone)"), 1);
}

TEST_F(TriggerTest, CallbackOrderIsTheSameInEveryRun) {
    auto run = [this]() {
        std::vector<std::string> order;
        // Zones 1.2 wide at a spacing of 1 overlap by 0.2, so the walking agent is often in
        // several at once and each step has an order that could vary.
        for (int i = 0; i < 6; ++i) Box("Zone" + std::to_string(i), {float(i), 0, 0}, {1.2f, 2, 2}, 0, true);
        CharacterController* cc = Controller("Agent", {-2, 0, 0});
        cc->gameObject()->AddComponent<PhysicsTestWalker>()->velocity = {4, 0, 0};
        Log(cc);
        Frames(60);
        order = Take();
        // Rebuilds the fixture, so that the second run starts from the same empty world. SetUp has
        // to come last, because the framework calls TearDown once more after the test.
        TearDown();
        SetUp();
        return order;
    };
    const std::vector<std::string> first = run();
    // Two empty logs would also be equal; this makes sure that there is an order to compare.
    EXPECT_GT(first.size(), 20u);
    EXPECT_EQ(run(), first);
}

// A stay callback takes a collider out of the world (freed, switched off,
// turned solid, or out and back in) while more stays naming it wait in the
// same step: none of those reach anyone, the other pairs carry on, and the
// next step sends only what a new contact sends.
TEST_F(TriggerTest, AColliderGoneInsideAStaySendsNothingMoreThatStep) {
    using Reaction = PhysicsTestStayReaction::Reaction;
    struct Case {
        Reaction reaction;
        bool self;        // the agent itself goes, not the zone
        bool comesBack;   // the zone enters again in the next step
    };
    const Case cases[] = {
        {Reaction::DestroyTarget, false, false},
        {Reaction::DisableTarget, false, false},
        {Reaction::TargetTurnsSolid, false, false},
        {Reaction::TargetLeavesAndComesBack, false, true},
        {Reaction::DestroySelf, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reaction));
        CharacterController* cc = Controller("Agent", {0, 1, 0});
        // The log goes on the agent before the reacting behaviour does. It therefore writes the
        // stay with Zone1 first, and whatever follows that line was sent after the reaction.
        Log(cc);
        std::vector<BoxCollider*> zones;
        for (int i = 0; i < 6; ++i) {
            zones.push_back(Box("Zone" + std::to_string(i), {0, 1, 0}, {2, 3, 2}, 0, true));
            Log(zones.back());
        }
        auto* reactor = cc->gameObject()->AddComponent<PhysicsTestStayReaction>();
        reactor->reaction = c.reaction;
        // The stay with Zone1 removes Zone3, which leaves pairs on both sides of it in the order:
        // Zone2 before, Zone4 and Zone5 after. A gap or a repeat around the removed pair would
        // show in their counts.
        reactor->when = zones[1];
        reactor->target = zones[3];
        Frames(3);
        Take();

        reactor->armed = true;
        Frames(1);
        std::vector<std::string> e = TriggerEvents(Take());
        const auto at = std::find(e.begin(), e.end(), "Agent.TriggerStay(Zone1)");
        ASSERT_NE(at, e.end());
        const std::vector<std::string> after(at + 1, e.end());
        if (c.self) {
            // The message is only evaluated when the check fails, that is, when the list has a
            // first element to show.
            EXPECT_TRUE(after.empty()) << after.front();
        } else {
            for (const std::string& s : after) EXPECT_EQ(s.find("Zone3"), std::string::npos) << s;
            // The agent's side of the pair is told first, so the zone's side of the same stay is
            // still to come and must not get lost through the reaction.
            EXPECT_EQ(Count(after, "Zone1.TriggerStay(Agent)"), 1);
            for (const char* z : {"Zone2", "Zone4", "Zone5"}) {
                EXPECT_EQ(Count(after, std::string("Agent.TriggerStay(") + z + ")"), 1) << z;
                EXPECT_EQ(Count(after, std::string(z) + ".TriggerStay(Agent)"), 1) << z;
            }
        }

        Frames(1);
        e = TriggerEvents(Take());
        if (c.self) {
            EXPECT_TRUE(e.empty()) << e.front();
        } else {
            std::vector<std::string> zone3;
            for (const std::string& s : e)
                if (s.find("Zone3") != std::string::npos) zone3.push_back(s);
            // The agent was created before the zones, so its line comes first.
            const std::vector<std::string> entered{"Agent.TriggerEnter(Zone3)", "Zone3.TriggerEnter(Agent)"};
            // In the cases without a return the list must be empty, which rules out a late exit as
            // well as a stay.
            EXPECT_EQ(zone3, c.comesBack ? entered : std::vector<std::string>{});
            EXPECT_EQ(Count(e, "Agent.TriggerStay(Zone5)"), 1);
        }

        if (!c.self) Object::DestroyImmediate(cc->gameObject());
        // Frees only what is left. For the destroyed zone the pointer is compared but not
        // followed.
        for (BoxCollider* z : zones)
            if (z != zones[3] || c.reaction != Reaction::DestroyTarget) Object::DestroyImmediate(z->gameObject());
        Frames(1);
        Take();
    }
}

// Callbacks come in the order of the pairs' colliders (by creation, the lower
// one first) however Bullet listed the pairs, for a handful of pairs and for
// the thousands of a large arena, which are sorted another way.
TEST_F(TriggerTest, EntersComeInTheOrderOfTheCollidersForFewAndForManyPairs) {
    // With two agents this makes 10 and 800 pairs of agent and zone.
    for (int zonesPerAgent : {5, 400}) {
        SCOPED_TRACE(zonesPerAgent);
        std::vector<CharacterController*> agents;
        for (const char* name : {"AgentA", "AgentB"}) {
            agents.push_back(Controller(name, {0, 1, 0}));
            Log(agents.back());
        }
        std::vector<BoxCollider*> zones;
        // Scattered over the agents, so that the broadphase meets them in
        // another order than they were made.
        for (int i = 0; i < zonesPerAgent; ++i) {
            // Runs through eleven offsets from -0.25 to 0.25 in a scattered order: i = 0, 1, 2, 3
            // give -0.25, -0.05, 0.15, -0.2. The zones are 2 wide, so each still covers both
            // agents.
            const float x = static_cast<float>((i * 37) % 11) * 0.05f - 0.25f;
            zones.push_back(Box("Zone" + std::to_string(i), {x, 1, -x}, {2, 3, 2}, 0, true));
        }
        Frames(2);
        std::vector<std::string> expected;
        // The agents are older than the zones, so an agent is the lower collider in each pair:
        // first all zones of AgentA by creation, then all of AgentB.
        for (const char* name : {"AgentA", "AgentB"})
            for (int i = 0; i < zonesPerAgent; ++i)
                expected.push_back(std::string(name) + ".TriggerEnter(Zone" + std::to_string(i) + ")");
        std::vector<std::string> enters;
        // A stay may follow within the two frames; only the enters are compared.
        for (const std::string& s : Take())
            if (s.find(".TriggerEnter(") != std::string::npos) enters.push_back(s);
        EXPECT_EQ(enters, expected);
        for (CharacterController* cc : agents) Object::DestroyImmediate(cc->gameObject());
        for (BoxCollider* z : zones) Object::DestroyImmediate(z->gameObject());
        Frames(1);
        Take();
    }
}

// Every contact reaches exactly the behaviours whose type overrides its hook
// (in the type or in a base between), in the order of the object's
// components, beside behaviours that hear nothing: a controller walks
// through a trigger, and a ball lands on a floor and is lifted off again.
TEST_F(TriggerTest, ContactsReachTheBehavioursThatListenInComponentOrder) {
    BoxCollider* zone = Box("Zone", {3, 1, 0}, {1, 2, 2}, 0, true);
    CharacterController* cc = Controller("Agent", {0, 1, 0});
    cc->gameObject()->AddComponent<PhysicsTestWalker>()->velocity = {2.5f, 0, 0};
    Box("Floor", {20, -0.5f, 0}, {4, 1, 4});
    SphereCollider* ball = Sphere("Ball", {20, 1, 0}, 0.5f);
    Rigidbody* rb = ball->gameObject()->AddComponent<Rigidbody>();
    const std::vector<std::string> heard = {"Zone", "Ball"};
    for (Collider* c : std::vector<Collider*>{zone, ball}) {
        GameObject* go = c->gameObject();
        go->AddComponent<PhysicsTestDeaf>();
        // The suffix tells the listeners of one object apart: "Zone1" writes enters and exits,
        // "Zone2" writes stays, and the full log writes plain "Zone".
        go->AddComponent<PhysicsTestEntersAndExits>()->scribe = {&events, go->name() + "1"};
        go->AddComponent<PhysicsTestDeaf>();
        go->AddComponent<PhysicsTestInheritedStays>()->scribe = {&events, go->name() + "2"};
        Log(c);  // hears everything, last
    }

    std::map<std::string, int> calls;
    for (int frame = 0; frame < 100; ++frame) {
        if (frame == 50) {
            // Kinematic first, so that gravity does not bring the ball back down after the lift
            // and cause a second enter.
            rb->SetIsKinematic(true);
            rb->transform()->SetPosition({20, 5, 0});
        }
        Frames(1);
        const std::vector<std::string> e = Take();
        for (const std::string& object : heard) {
            // Before each call to the full log: the one listener to that hook.
            std::vector<std::string> seen, expected;
            for (const std::string& s : e) {
                // A search from position 0 tests for a prefix. The dot after the label keeps
                // "Zone." from matching "Zone1.".
                if (s.rfind(object + "1.", 0) == 0 || s.rfind(object + "2.", 0) == 0) seen.push_back(s);
                if (s.rfind(object + ".", 0) != 0) continue;
                seen.push_back(s);
                const std::string call = s.substr(object.size());
                // Derives the expected line from the full log: "Ball.CollisionStay(Floor)" must be
                // preceded by "Ball2.CollisionStay(Floor)", an enter or exit by the same call from
                // "Ball1".
                expected.push_back(object + (call.find("Stay(") != std::string::npos ? "2" : "1") + call);
                expected.push_back(s);
                ++calls[s];
            }
            EXPECT_EQ(seen, expected) << "frame " << frame;
        }
    }
    // Matching logs could both be empty, so the totals make sure that each kind of contact took
    // place. A call that was never seen reads as 0 here and fails.
    for (const char* call : {"Zone.TriggerEnter(Agent)", "Zone.TriggerExit(Agent)", "Ball.CollisionEnter(Floor)",
                             "Ball.CollisionExit(Floor)"})
        EXPECT_EQ(calls[call], 1) << call;
    EXPECT_GT(calls["Zone.TriggerStay(Agent)"], 10);
    EXPECT_GT(calls["Ball.CollisionStay(Floor)"], 5);
    EXPECT_GT(zone->GetComponent<PhysicsTestDeaf>()->steps, 0);
}

TEST_F(TriggerTest, ATriggerOnABodyMeetsEverythingButItsOwnBody) {
    GameObject* crate = Object("Crate", {0, 0, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* sensorObject = Object("Sensor", {0, 0, 0});
    sensorObject->transform()->SetParent(crate->transform());
    auto* sensor = sensorObject->AddComponent<SphereCollider>();
    sensor->SetRadius(1.0f);
    sensor->SetIsTrigger(true);
    Log(sensor);
    // One of each kind around it, each overlapping the sensor only: another
    // body, a static solid, a loose trigger and a controller.
    GameObject* cart = Box("Cart", {1.3f, 0, 0}, {1, 1, 1})->gameObject();
    cart->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Box("Wall", {-1.3f, 0, 0}, {1, 1, 1});
    Box("Zone", {0, 1.3f, 0}, {1, 1, 1}, 0, true);
    Controller("Duck", {0, 0, 1.3f}, 0.4f, 0.8f);
    // The sensor has no body of its own and must belong to its parent's; otherwise the crate would
    // count as a foreign collider.
    ASSERT_EQ(sensor->attachedRigidbody(), crate->GetComponent<Rigidbody>());
    Frames(3);
    std::vector<std::string> enters;
    for (const std::string& e : Take())
        if (e.find("Sensor.TriggerEnter") == 0) enters.push_back(e);
    // Sorted by name, since this test asks who is met and not in which order.
    std::sort(enters.begin(), enters.end());
    // The crate's own box overlaps the sensor too, but shares its body and so must be absent.
    EXPECT_EQ(enters, (std::vector<std::string>{"Sensor.TriggerEnter(Cart)", "Sensor.TriggerEnter(Duck)",
                                                "Sensor.TriggerEnter(Wall)", "Sensor.TriggerEnter(Zone)"}));
}
