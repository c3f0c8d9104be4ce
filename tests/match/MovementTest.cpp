/*
 * Runs a MoveableBody for a counted number of frames and checks the distance, heading, callbacks
 * and animator values that come out. SetUp wires the body to a character controller, an animator
 * and a registered input asset. A test then sets the stick or the body's fields, advances time
 * with Frames or Travel, and compares the result with speed times kStep per step. The stick and
 * the speed settings persist between frames, so a later check in a test builds on the state left
 * by the earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/Application.h"
#include "match/HumanAnimator.h"
#include "match/InputControls.h"
#include "match/MoveableBody.h"
#include "platform/assets/Assets.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// One body in open space (nothing to run into), facing +Z, at speed 5; one
// physics step of 0.02 s per frame.
class MovementTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PhysicsModule::Install();
        Application::RegisterTypes();
        auto controls = std::make_unique<InputControls>();
        input = controls.get();
        Assets::Register("TestInput", std::move(controls));
        GameObject* go = GameObject::Create("Duck");
        // The object stays inactive while its parts are added and wired, so nothing runs on it
        // before the controller, animator, input and listeners are in place.
        go->SetActive(false);
        controller = go->AddComponent<CharacterController>();
        controller->SetRadius(0.5f);
        controller->SetHeight(1.0f);
        controller->SetCenter({0, 0.5f, 0});
        animator = go->AddComponent<HumanAnimator>();
        body = go->AddComponent<MoveableBody>();
        body->characterController = controller;
        body->humanAnimator = animator;
        body->movementSpeed = 5.0f;
        body->SetInputControls(input);
        body->onStop.AddListener([this] { ++stops; });
        body->onMove.AddListener([this] { ++moves; });
        go->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        // The base fixture goes down first, so physics stays installed until that has finished:
        // the reverse of SetUp.
        EngineFixture::TearDown();
        PhysicsModule::Shutdown();
    }

    Vector3 Position() const { return body->transform()->position(); }
    float Yaw() const { return body->transform()->eulerAngles().y; }
    // Distance moved over `steps` physics steps.
    float Travel(int steps) {
        // This is the straight line between start and end, not the path length. While the body
        // turns over several steps the result is shorter than the path, which is why the turning
        // test measures one step at a time.
        const Vector3 start = Position();
        Frames(steps);
        return (Position() - start).magnitude();
    }

    InputControls* input = nullptr;
    CharacterController* controller = nullptr;
    HumanAnimator* animator = nullptr;
    MoveableBody* body = nullptr;
    int stops = 0;
    int moves = 0;
};

constexpr float kStep = 0.02f;

TEST_F(MovementTest, AlwaysMoveWithoutInputKeepsTheHeadingAtFullSpeed) {
    body->alwaysMove = true;
    // The second stick is not zero, but its length is about 0.086, and it must count as no input
    // just as the first does.
    for (const Vector2 stick : {Vector2{0, 0}, Vector2{0.05f, -0.07f}}) {
        SCOPED_TRACE(stick.x);
        input->SetAxis(stick.x, stick.y);
        const Vector3 start = Position();
        Frames(10);
        const Vector3 moved = Position() - start;
        EXPECT_NEAR(moved.z, 10 * 5.0f * kStep, 1e-3f);
        EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
        EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
    }
}

TEST_F(MovementTest, AlwaysMoveTurnsTowardTheStickAtFullSpeedWhateverTheDeflection) {
    body->alwaysMove = true;
    input->SetAxis(0.3f, 0.0f);  // a small push to the right: full speed all the same
    float previousYaw = Yaw();
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(Travel(1), 5.0f * kStep, 1e-3f);
        EXPECT_GT(Yaw(), previousYaw);  // turning toward +X, smoothly
        previousYaw = Yaw();
    }
    // Another 100 steps are 2 s, time for the smoothed turn to come within half a degree of +X.
    Frames(100);
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
    EXPECT_NEAR(Travel(1), 5.0f * kStep, 1e-3f);
}

TEST_F(MovementTest, WithoutAlwaysMoveTheDeflectionSetsTheSpeedAndASmallOneStandsStill) {
    input->SetAxis(0.5f, 0.0f);
    EXPECT_NEAR(Travel(1), 0.5f * 5.0f * kStep, 1e-3f);
    // The count starts in SetUp, so neither the frame run there nor the half-speed step may have
    // raised onStop.
    EXPECT_EQ(stops, 0);

    input->SetAxis(0.06f, 0.06f);  // length 0.085: below the threshold
    const int movesBefore = moves;
    EXPECT_NEAR(Travel(5), 0.0f, 1e-6f);
    EXPECT_EQ(stops, 5);  // every step
    EXPECT_EQ(moves, movesBefore);
    EXPECT_EQ(animator->GetVelocity(), 0.0f);
    EXPECT_EQ(animator->GetAngle(), 0.0f);
}

TEST_F(MovementTest, TheSpeedBonusAddsToTheBaseSpeedAndANonPositiveSpeedCrawls) {
    body->alwaysMove = true;
    body->SetSpeedBonus(2.5f);
    EXPECT_NEAR(Travel(1), 7.5f * kStep, 1e-3f);
    // 5 - 9 gives -4, which must become the small forward speed kMinSpeed rather than a move
    // backwards.
    body->SetSpeedBonus(-9.0f);
    EXPECT_NEAR(Travel(1), MoveableBody::kMinSpeed * kStep, 1e-4f);
}

// A base speed of 0 (an empty power curve) is raised for the move; the swim
// animation's speed ratio divides by the raised value too, never by 0.
TEST_F(MovementTest, TheSwimAnimationSpeedStaysFiniteWithABaseSpeedOfZero) {
    body->alwaysMove = true;
    body->movementSpeed = 0.0f;
    Frames(2);
    EXPECT_TRUE(std::isfinite(animator->GetVelocity()));
    // The ratio is 1 because the speed moved at and the speed divided by are the same raised
    // value.
    EXPECT_NEAR(animator->GetVelocity(), 1.0f, 1e-3f);
    body->movementSpeed = 5.0f;
    Frames(2);
    EXPECT_NEAR(animator->GetVelocity(), 1.0f, 1e-3f);  // full speed over top speed
}

TEST_F(MovementTest, StopFreezesTheBodyForGoodEvenWithAlwaysMove) {
    body->alwaysMove = true;
    input->SetAxis(1.0f, 0.0f);
    Frames(3);
    body->Stop();
    EXPECT_FALSE(body->HasInputControls());
    EXPECT_EQ(animator->GetVelocity(), 0.0f);
    // alwaysMove is still set and the stick still pushed, so standing still for 20 steps shows
    // that Stop outranks both.
    EXPECT_NEAR(Travel(20), 0.0f, 1e-6f);
}

TEST_F(MovementTest, ABodyWhoseControllerIsOffDoesNotMove) {
    body->alwaysMove = true;
    controller->SetEnabled(false);
    EXPECT_NEAR(Travel(5), 0.0f, 1e-6f);
    EXPECT_EQ(moves, 0);
}

}  // namespace
