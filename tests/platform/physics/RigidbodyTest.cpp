/*
 * Steps a small world frame by frame and compares the motion of rigid bodies with values computed
 * by hand, then checks contacts, sleeping, kinematic motion and repeatability. The first frame
 * after set-up runs no physics step, so tests that need an exact number of steps spend one frame
 * before they make or push their bodies. Frames advances the world, Log attaches a recorder to an
 * object and Take hands over the events gathered so far and empties the list. Expected values
 * follow the integrator's order: velocity is changed first, and the new velocity then moves the
 * body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics/PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

using namespace Pellmoor::Platform;

class RigidbodyTest : public PhysicsFixture {
protected:
    // A dynamic ball without gravity, for force tests.
    Rigidbody* FloatingBall(const std::string& name, const Vector3& position, float mass = 1.0f) {
        SphereCollider* s = Sphere(name, position, 0.25f);
        auto* rb = s->gameObject()->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(false);
        // Without angular drag, a spin given by a test can be compared directly after a step.
        rb->SetAngularDrag(0);
        return rb;
    }
    float dt() const { return Time::fixedDeltaTime(); }
};

TEST_F(RigidbodyTest, FallsUnderGravityLandsOnTheFloorAndReportsTheCollision) {
    BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SphereCollider* ball = Sphere("Ball", {0, 3, 0}, 0.5f);
    Rigidbody* rb = ball->gameObject()->AddComponent<Rigidbody>();
    PhysicsContactLog* log = Log(ball);
    PhysicsContactLog* floorLog = Log(floor);

    Frames(11);  // ten steps of free fall
    // Each step adds g * dt, so ten steps give ten times that, with no drag in the way.
    EXPECT_NEAR(rb->velocity().y, -9.81f * 10 * dt(), 0.01f);
    // Position uses the velocity already updated in the same step, so the fall is g * dt² * (1 + 2
    // + ... + 10), or 55 g * dt². The continuous formula would give 50. With a step of 0.02 s that
    // is about 0.216 instead of 0.196, a gap the tolerance of 0.01 can tell apart.
    EXPECT_NEAR(ball->transform()->position().y, 3.0f - 0.5f * 9.81f * 10 * 11 * dt() * dt(), 0.01f);

    Frames(100);
    // The floor's top is at y = 0, so the ball rests with its centre one radius above it.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
    std::vector<std::string> e = Take();
    // Exactly one enter on each side: the ball must not bounce or flicker in and out of contact
    // while it settles.
    EXPECT_EQ(std::count(e.begin(), e.end(), "Ball.CollisionEnter(Floor)"), 1);
    EXPECT_EQ(std::count(e.begin(), e.end(), "Floor.CollisionEnter(Ball)"), 1);
    EXPECT_GT(std::count(e.begin(), e.end(), "Ball.CollisionStay(Floor)"), 10);

    // The first recorded collision is the enter. Its collider and rigidbody describe the other
    // party, and the floor has no body, hence the null.
    const Collision& enter = log->collisions.front();
    EXPECT_EQ(enter.collider, floor);
    EXPECT_EQ(enter.rigidbody, nullptr);
    ASSERT_GT(enter.contactCount(), 0);
    EXPECT_NEAR(enter.GetContact(0).normal.y, 1.0f, 1e-3f);  // out of the floor, towards the ball
    EXPECT_NEAR(enter.GetContact(0).point.y, 0.0f, 0.1f);
    // Relative velocity is the other's velocity minus one's own. The ball falls 2.5 before
    // touching, so it arrives at about sqrt(2 * 9.81 * 2.5) = 7 downwards and sees the floor come
    // up at +7; 3 leaves ample room.
    EXPECT_GT(enter.relativeVelocity.y, 3.0f);  // the floor rises towards the ball
    EXPECT_GT(enter.impulse.y, 0.0f);
    // The floor's record is the mirror image: it names the ball's body, and both the normal and
    // the relative velocity change sign.
    const Collision& seen = floorLog->collisions.front();
    EXPECT_EQ(seen.rigidbody, rb);
    EXPECT_NEAR(seen.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_LT(seen.relativeVelocity.y, -3.0f);

    // Lifted off: exit.
    rb->SetIsKinematic(true);
    rb->transform()->SetPosition({0, 5, 0});
    Frames(2);
    e = Take();
    EXPECT_EQ(std::count(e.begin(), e.end(), "Ball.CollisionExit(Floor)"), 1);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for 4 units on a 2 kg body
    };
    const float step = Time::fixedDeltaTime();
    // Force is divided by mass and multiplied by the step, Acceleration is only multiplied by the
    // step, Impulse is only divided by mass, and VelocityChange is taken as it is. With a step of
    // 0.02 s the four results are 0.04, 0.08, 2 and 4.
    const Case cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * step},
        {ForceMode::Acceleration, 4.0f * step},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    // Uses up the frame without a step, so that each Frames(1) below is exactly one step.
    Frames(1);
    for (const Case& c : cases) {
        Rigidbody* rb = FloatingBall("Ball", {0, 0, 0}, 2.0f);
        rb->AddForce({4, 0, 0}, c.mode);
        Frames(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
        Frames(1);  // forces last one step only
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
        // Every case puts its ball at the origin, so the last one has to be gone first or the two
        // would push each other apart.
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(RigidbodyTest, RelativeForceAndTorqueUseTheBodyAxes) {
    Frames(1);
    Rigidbody* rb = FloatingBall("Ball", {0, 0, 0});
    rb->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // forward is now +X
    // The body has to take up the new rotation before a step runs, because the local vectors are
    // turned into world space with it. Local +Z becomes world +X for the force and for the torque
    // alike.
    rb->AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
    rb->AddRelativeTorque({0, 0, 2}, ForceMode::VelocityChange);
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().x, 2.0f, 1e-3f);
    // After a single step the ball has already moved by 3 * dt, because the velocity change is
    // applied before positions advance.
    EXPECT_NEAR(rb->transform()->position().x, 3.0f * dt(), 1e-4f);
}

TEST_F(RigidbodyTest, DragDividesVelocityEachStep) {
    Frames(1);
    Rigidbody* rb = FloatingBall("Ball", {0, 0, 0});
    rb->SetDrag(2.5f);
    rb->SetVelocity({10, 0, 0});
    Frames(1);
    // Drag is applied as a division by 1 + dt * drag, not as a factor of 1 - dt * drag. With a
    // step of 0.02 s, 10 becomes 10 / 1.05 = 9.524, where the factor would give 9.5; the second
    // step divides again, to about 9.070.
    EXPECT_NEAR(rb->velocity().x, 10.0f / (1.0f + dt() * 2.5f), 1e-3f);
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, 10.0f / std::pow(1.0f + dt() * 2.5f, 2.0f), 1e-3f);
}

TEST_F(RigidbodyTest, ExplosionPushesPiecesAwayFromTheCentreWithLinearFalloffAndNotBeyondTheRadius) {
    Frames(1);
    const Vector3 centre(0, 0, 0);
    struct Case {
        Vector3 position;
        float upwards;
        float radius;
        Vector3 expected;  // velocity change of a 1 kg piece for force 10, impulse
    };
    // Strength falls linearly with distance: at 1 of 5 it is 10 * 0.8 = 8, at 4 of 5 it is 2. The
    // upwards value lowers the centre for the direction only: from (0, -3, 0) to (3, 0, 0) points
    // along (1, 1, 0), but the falloff still uses the true distance of 3. That gives 10 * 0.4 = 4,
    // about 2.83 on each axis.
    const Case cases[] = {
        {{1, 0, 0}, 0, 5, Vector3(1, 0, 0) * (10 * (1 - 1 / 5.0f))},
        {{0, 0, -4}, 0, 5, Vector3(0, 0, -1) * (10 * (1 - 4 / 5.0f))},
        {{6, 0, 0}, 0, 5, Vector3::zero()},                                        // beyond the radius
        {{3, 0, 0}, 3, 5, Vector3(1, 1, 0).normalized() * (10 * (1 - 3 / 5.0f))},  // lifted by the modifier
        {{30, 0, 0}, 0, 0, Vector3(10, 0, 0)},                                     // radius 0: no falloff
    };
    for (const Case& c : cases) {
        Rigidbody* rb = FloatingBall("Piece", c.position);
        rb->AddExplosionForce(10, centre, c.radius, c.upwards, ForceMode::Impulse);
        // Read without running a frame, since an impulse changes the velocity at once.
        EXPECT_NEAR((rb->velocity() - c.expected).magnitude(), 0.0f, 1e-4f) << c.position << " " << rb->velocity();
        Object::DestroyImmediate(rb->gameObject());
    }
    // As a force over one step, heavier pieces fly slower.
    Rigidbody* light = FloatingBall("Light", {0, 0, 2}, 1);
    Rigidbody* heavy = FloatingBall("Heavy", {0, 0, -2}, 4);
    // With the default mode the push is a force that acts during the next step. Distance 2 of
    // radius 10 leaves 80 of the 100; with a step of 0.02 s the 1 kg piece gets 1.6 and the 4 kg
    // piece 0.4.
    light->AddExplosionForce(100, centre, 10);
    heavy->AddExplosionForce(100, centre, 10);
    Frames(1);
    EXPECT_NEAR(light->velocity().z, 100 * 0.8f * dt(), 1e-3f);
    EXPECT_NEAR(heavy->velocity().z, -100 * 0.8f * dt() / 4, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    BoxCollider* pusher = Box("Pusher", {-3, 0.5f, 0}, {1, 1, 4});
    Rigidbody* kin = pusher->gameObject()->AddComponent<Rigidbody>();
    kin->SetIsKinematic(true);
    BoxCollider* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* dyn = crate->gameObject()->AddComponent<Rigidbody>();
    Frames(20);
    EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-5f);  // no gravity on kinematic bodies
    for (int i = 0; i < 60; ++i) {
        // Each target builds on the position reached in the frame before, so 60 moves of 0.05
        // carry the pusher from x = -3 to 0.
        kin->MovePosition(kin->position() + Vector3(0.05f, 0, 0));
        Frames(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.0f, 1e-3f);
    // The pusher ends with its front face at x = 0.5, so a crate of half width 0.5 has its centre
    // near 1 or beyond.
    EXPECT_GT(crate->transform()->position().x, 0.9f);  // pushed ahead
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    // A teleported kinematic body is just placed.
    pusher->transform()->SetPosition({10, 0.5f, 10});
    Frames(1);
    EXPECT_NEAR(kin->position().x, 10.0f, 1e-5f);
    (void)dyn;
}

TEST_F(RigidbodyTest, GravityFlagConstraintsAndWorldGravity) {
    Frames(1);
    Rigidbody* floating = FloatingBall("Floating", {0, 0, 0});
    SphereCollider* s = Sphere("Locked", {5, 0, 0}, 0.25f);
    Rigidbody* locked = s->gameObject()->AddComponent<Rigidbody>();
    // The vertical lock has to hold against gravity, which stays switched on for this body, unlike
    // the floating one.
    locked->SetConstraints(FreezePositionY | FreezeRotation);
    SphereCollider* f = Sphere("Falling", {10, 0, 0}, 0.25f);
    Rigidbody* falling = f->gameObject()->AddComponent<Rigidbody>();
    Frames(10);
    EXPECT_NEAR(floating->position().y, 0.0f, 1e-6f);
    EXPECT_NEAR(locked->position().y, 0.0f, 1e-6f);
    EXPECT_LT(falling->position().y, -0.1f);

    // Both gravity and velocity are cleared, because the speed already gained would otherwise
    // carry the body on.
    Physics::SetGravity({0, 0, 0});
    falling->SetVelocity(Vector3::zero());
    const float y = falling->position().y;
    Frames(5);
    EXPECT_NEAR(falling->position().y, y, 1e-6f);
    Physics::SetGravity({9.81f, 0, 0});
    Frames(5);
    EXPECT_GT(falling->velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, DisablingABodyLeavesItsCollidersStatic) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SphereCollider* ball = Sphere("Ball", {0, 3, 0}, 0.5f);
    Rigidbody* rb = ball->gameObject()->AddComponent<Rigidbody>();
    EXPECT_EQ(ball->attachedRigidbody(), rb);
    Frames(10);
    const float y = ball->transform()->position().y;
    rb->SetEnabled(false);
    EXPECT_EQ(ball->attachedRigidbody(), nullptr);
    Frames(10);
    // Exact equality is intended: with the body disabled, nothing may write to the transform, not
    // even a rounding change.
    EXPECT_EQ(ball->transform()->position().y, y);
    RaycastHit hit;
    // The collider stays in the world as a static one, so queries still find it after its body has
    // gone.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, ball);
    rb->SetEnabled(true);
    Frames(10);
    EXPECT_LT(ball->transform()->position().y, y - 0.1f);
}

TEST_F(RigidbodyTest, SleepingBodyFallsWhenItsSupportGoesAway) {
    BoxCollider* shelf = Box("Shelf", {0, -0.5f, 0}, {4, 1, 4});
    SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f);
    Rigidbody* rb = ball->gameObject()->AddComponent<Rigidbody>();
    Log(ball);
    Frames(100);
    ASSERT_TRUE(rb->IsSleeping());
    // Asleep: still touching (no exit), but no stays either.
    Take();
    Frames(5);
    EXPECT_TRUE(Take().empty());
    // Nothing touches the sleeping ball here; the removal of its support has to wake it.
    shelf->gameObject()->SetActive(false);
    Frames(30);
    EXPECT_FALSE(rb->IsSleeping());
    // The ball rested at y = 0.5; below -0.5 it has passed well under the shelf's former top at 0.
    EXPECT_LT(ball->transform()->position().y, -0.5f);
}

// The island pass numbers only the bodies; the static boxes and triggers
// around them must still hold them up, and a touch must still wake them.
TEST_F(RigidbodyTest, RestingBodiesAmongStaticObjectsSleepAndWakeWhenTouched) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    // Twenty triggers in a row at z = 6, clear of the bodies, add objects to the world that the
    // bodies do not rest on.
    for (int i = 0; i < 20; ++i) Sphere("Toy" + std::to_string(i), {-9.0f + i, 0.5f, 6}, 0.3f, true);
    Rigidbody* byController = Sphere("A", {-4, 0.5f, 0}, 0.5f)->gameObject()->AddComponent<Rigidbody>();
    Rigidbody* byBody = Sphere("B", {4, 0.5f, 0}, 0.5f)->gameObject()->AddComponent<Rigidbody>();
    Rigidbody* alone = Sphere("C", {0, 0.5f, -6}, 0.5f)->gameObject()->AddComponent<Rigidbody>();
    CharacterController* cc = Controller("Agent", {-8, 1.01f, 0});
    Frames(100);
    ASSERT_TRUE(byController->IsSleeping());
    ASSERT_TRUE(byBody->IsSleeping());
    ASSERT_TRUE(alone->IsSleeping());
    EXPECT_NEAR(byController->transform()->position().y, 0.5f, 0.02f);

    // A controller pushes into the first; a body dropped onto the second.
    Sphere("Dropped", {4, 3, 0}, 0.5f)->gameObject()->AddComponent<Rigidbody>();
    // Forty moves of 0.1 would take the controller from x = -8 to -4, where the first ball lies,
    // so it touches the ball on the way.
    for (int i = 0; i < 40; ++i) {
        cc->Move({0.1f, 0, 0});
        Frames(1);
    }
    EXPECT_FALSE(byController->IsSleeping());
    EXPECT_FALSE(byBody->IsSleeping());
    // The third ball lies at z = -6, away from both touches. It shows that waking does not spread
    // to the whole world.
    EXPECT_TRUE(alone->IsSleeping());
    // Left alone, they settle again.
    for (int i = 0; i < 40; ++i) {
        cc->Move({-0.1f, 0, 0});
        Frames(1);
    }
    Frames(150);
    EXPECT_TRUE(byController->IsSleeping());
    EXPECT_TRUE(byBody->IsSleeping());
    EXPECT_NEAR(byController->transform()->position().y, 0.5f, 0.02f);
}

// Taking a solid away wakes the bodies beside it and none further off, also
// when many solids go in one frame.
TEST_F(RigidbodyTest, RemovingSolidsWakesOnlyTheBodiesBesideThem) {
    std::vector<BoxCollider*> shelves;
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 6; ++i) {
        // Shelves are 2 wide and stand 6 apart, from x = -15 to 15, so each ball rests on its own
        // shelf and is far from the next.
        const float x = -15.0f + 6.0f * i;
        shelves.push_back(Box("Shelf" + std::to_string(i), {x, -0.5f, 0}, {2, 1, 2}));
        balls.push_back(Sphere("Ball" + std::to_string(i), {x, 0.5f, 0}, 0.5f)->gameObject()->AddComponent<Rigidbody>());
    }
    // One ball comes in fast and falls asleep where it lands.
    balls[5]->transform()->SetPosition({15, 4, 0});
    balls[5]->SetVelocity({0, -12, 0});
    Frames(150);
    for (Rigidbody* rb : balls) ASSERT_TRUE(rb->IsSleeping());

    // Solids are taken away in three different ways in the same frame: by deactivating the object,
    // by destroying it and by disabling the collider. Each has to wake the ball on top.
    shelves[0]->gameObject()->SetActive(false);
    Object::Destroy(shelves[2]->gameObject());
    Object::Destroy(shelves[3]->gameObject());
    shelves[5]->SetEnabled(false);
    Frames(1);
    // Shelves 1 and 4 stay, so their balls must sleep on even though solids next to them have
    // gone.
    const bool expectAwake[] = {true, false, true, true, false, true};
    for (size_t i = 0; i < balls.size(); ++i) EXPECT_EQ(!balls[i]->IsSleeping(), expectAwake[i]) << i;
    Frames(20);
    for (size_t i = 0; i < balls.size(); ++i)
        EXPECT_EQ(balls[i]->transform()->position().y < 0.0f, expectAwake[i]) << i;
}

TEST_F(RigidbodyTest, ControllerIsAnObstacleForFallingBodies) {
    CharacterController* cc = Controller("Agent", {0, 1, 0});
    SphereCollider* ball = Sphere("Ball", {0, 4, 0}, 0.5f);
    ball->gameObject()->AddComponent<Rigidbody>();
    Log(cc);
    Frames(80);
    // The controller's top is at y = 2, and the ball rests one radius above it.
    EXPECT_NEAR(ball->transform()->position().y, 2.5f, 0.05f);
    EXPECT_NEAR(cc->capsuleCenter().y, 1.0f, 1e-5f);
    std::vector<std::string> e = Take();
    // The controller is told about the contact although it has no Rigidbody of its own.
    EXPECT_EQ(std::count(e.begin(), e.end(), "Agent.CollisionEnter(Ball)"), 1);
}

TEST_F(RigidbodyTest, InvalidValuesAreRefusedWithAMessage) {
    Rigidbody* rb = FloatingBall("Ball", {0, 0, 0}, 2.0f);
    LogCapture capture;
    rb->SetMass(0);
    rb->SetDrag(-1);
    rb->AddForce({NAN, 0, 0});
    EXPECT_TRUE(capture.ContainsError("mass"));
    EXPECT_TRUE(capture.ContainsError("drag"));
    EXPECT_TRUE(capture.ContainsError("not finite"));
    // A refused value leaves the earlier one in place: the mass of 2 given at creation and the
    // drag of 0.
    EXPECT_EQ(rb->mass(), 2.0f);
    EXPECT_EQ(rb->drag(), 0.0f);
    Frames(2);
    // A force with NaN that got through would turn the velocity into NaN, and that never compares
    // equal to zero.
    EXPECT_EQ(rb->velocity(), Vector3::zero());
}

namespace {
// Positions of everything after a busy scene has run for a while.
std::vector<float> RunBusyScene(PhysicsFixture* fixture, std::function<void(int)> frames,
                                std::function<Rigidbody*(const Vector3&)> makeBox) {
    (void)fixture;
    std::vector<Rigidbody*> bodies;
    // Heights are 1.1 apart for boxes 0.5 in size, so none overlap at the start. The sideways
    // offsets repeat every five and every three boxes, which makes them land on one another off
    // centre.
    for (int i = 0; i < 30; ++i)
        bodies.push_back(makeBox(Vector3(float(i % 5) * 0.3f, 1.0f + float(i) * 1.1f, float(i % 3) * 0.4f)));
    frames(150);
    std::vector<float> out;
    for (Rigidbody* rb : bodies) {
        const Vector3 p = rb->transform()->position();
        const Quaternion q = rb->transform()->rotation();
        // Seven floats for each body, position first; the stride used by the caller relies on this
        // layout.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}
}  // namespace

TEST_F(RigidbodyTest, TwoIdenticalRunsGiveIdenticalPositions) {
    auto build = [this]() {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        CharacterController* cc = Controller("Agent", {2, 1, 0});
        (void)cc;
        return RunBusyScene(
            this, [this](int n) { Frames(n); },
            [this](const Vector3& p) {
                BoxCollider* b = Box("Box", p, {0.5f, 0.5f, 0.5f});
                // The tilt is computed from the start position, so boxes differ from one another
                // but both runs get the same set.
                b->transform()->SetRotation(Quaternion::Euler(p.y * 10, p.x * 20, 0));
                auto* rb = b->gameObject()->AddComponent<Rigidbody>();
                rb->SetDrag(0.1f);
                return rb;
            });
    };
    const std::vector<float> first = build();
    // Torn down and set up by hand so that the second run starts from a new world. SetUp must
    // follow, since the test framework calls TearDown once more at the end.
    TearDown();
    SetUp();
    const std::vector<float> second = build();
    ASSERT_EQ(first.size(), second.size());
    // Compared for exact equality: a difference in the last bit means that the order of work
    // differed between the runs.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
    // The boxes really did pile up (not a trivial scene).
    float spread = 0;
    // A step of 7 picks the x position of each box.
    for (size_t i = 0; i < first.size(); i += 7) spread = std::max(spread, std::fabs(first[i]));
    EXPECT_GT(spread, 0.5f);
}

// Each body's transform must keep following its own Bullet body while other
// bodies leave the world (from the middle and from the end of the list),
// come back, are moved by game code between steps or are put under another
// object. Twelve balls fall side by side, ball i at x = 2i; a ball that was
// moved by hand keeps the x it was given.
TEST_F(RigidbodyTest, BodiesFollowTheirOwnObjectsWhileOthersComeGoAndAreMoved) {
    constexpr int kBalls = 12;
    std::vector<Rigidbody*> balls;
    std::vector<float> xs;
    for (int i = 0; i < kBalls; ++i) {
        // Balls are 2 apart with a radius of 0.25 and fall straight down, so contacts do not
        // disturb the expected x.
        SphereCollider* s = Sphere("Ball" + std::to_string(i), {2.0f * i, 20, 0}, 0.25f);
        // Half of them carry a trigger on a child, which must move with them.
        if (i % 2 == 0) {
            GameObject* probe = Object("Probe" + std::to_string(i), {2.0f * i, 20.5f, 0});
            probe->transform()->SetParent(s->transform(), true);
            auto* t = probe->AddComponent<SphereCollider>();
            t->SetRadius(0.1f);
            t->SetIsTrigger(true);
        }
        balls.push_back(s->gameObject()->AddComponent<Rigidbody>());
        // xs holds the x expected of each ball for the rest of the test; a teleport is the one
        // step that changes it.
        xs.push_back(2.0f * i);
    }
    GameObject* holder = Object("Holder", {0, 0, 0});
    struct Step {
        int frame;
        const char* what;
        int ball;
    };
    const Step plan[] = {
        {2, "destroy", 3},      {2, "disable", 6},   {3, "destroy", kBalls - 1}, {4, "teleport", 8},
        {4, "teleport", 0},     {5, "enable", 6},    {6, "reparent", 4},         {6, "disable", 10},
        {7, "destroy", 1},      {8, "enable", 10},   {9, "teleport", 9},
    };
    std::vector<bool> gone(kBalls, false), off(kBalls, false);
    std::vector<float> frozenY(kBalls, 0.0f);
    for (int frame = 1; frame <= 12; ++frame) {
        for (const Step& s : plan) {
            if (s.frame != frame) continue;
            Rigidbody* rb = balls[static_cast<size_t>(s.ball)];
            const std::string what = s.what;
            if (what == "destroy") {
                Object::DestroyImmediate(rb->gameObject());
                gone[static_cast<size_t>(s.ball)] = true;
            } else if (what == "disable") {
                rb->SetEnabled(false);
                off[static_cast<size_t>(s.ball)] = true;
                frozenY[static_cast<size_t>(s.ball)] = rb->transform()->position().y;
            } else if (what == "enable") {
                rb->SetEnabled(true);
                off[static_cast<size_t>(s.ball)] = false;
            } else if (what == "teleport") {
                // The new places, x = 30, 38 and 39, lie beyond the original row, which ends at
                // 22.
                xs[static_cast<size_t>(s.ball)] = 30.0f + s.ball;
                rb->transform()->SetPosition({xs[static_cast<size_t>(s.ball)], 25, 0});
            } else {  // reparent, keeping the world placement
                // The holder is at the origin and the world placement is kept, so ball 4 must stay
                // at x = 8.
                rb->transform()->SetParent(holder->transform(), true);
            }
        }
        Frames(1);
        for (int i = 0; i < kBalls; ++i) {
            // The object was destroyed, so its pointer in balls must not be used again.
            if (gone[static_cast<size_t>(i)]) continue;
            Rigidbody* rb = balls[static_cast<size_t>(i)];
            const Vector3 p = rb->transform()->position();
            SCOPED_TRACE("ball " + std::to_string(i) + " after frame " + std::to_string(frame));
            EXPECT_NEAR(p.x, xs[static_cast<size_t>(i)], 1e-4f);
            EXPECT_NEAR(p.z, 0.0f, 1e-4f);
            if (off[static_cast<size_t>(i)]) {
                // A disabled ball must stand exactly where it was when it was switched off.
                EXPECT_EQ(p.y, frozenY[static_cast<size_t>(i)]);
            } else {
                // Falling from where it was put (the last frames well below).
                const float start = i == 0 || i == 8 || i == 9 ? 25.0f : 20.0f;
                if (frame == 12) {
                    EXPECT_LT(p.y, start - 0.01f);
                }
                // Equality is allowed because the first frame runs no step and leaves the balls at
                // their start.
                EXPECT_LE(p.y, start);
                EXPECT_NEAR(rb->position().y, p.y, 1e-4f);
            }
            if (i % 2 == 0) {
                // The probe's trigger is where the probe is, half a unit above.
                const std::vector<Collider*> found = Physics::OverlapSphere(p + Vector3(0, 0.5f, 0), 0.05f);
                bool probe = false;
                for (Collider* c : found) probe = probe || c->gameObject()->name() == "Probe" + std::to_string(i);
                EXPECT_TRUE(probe);
            }
        }
    }
}
