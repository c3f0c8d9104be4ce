/*
 * Checks where a CharacterController's capsule ends up, which flags its moves return and which
 * hits they report. Some tests attach a driver behaviour that calls Move from FixedUpdate and let
 * Frames run the steps; others call Move directly and read the outcome at once. Hits reach the
 * test through a PhysicsContactLog on the same object, and a second small behaviour turns the
 * controller off from inside such a hit. Most expected positions are worked out from an obstacle's
 * face, the capsule's radius and its skin width.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics/PhysicsFixture.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

using namespace Pellmoor::Platform;

namespace {

// Moves its controller by velocity * deltaTime in every fixed step, and
// notes whether hits arrive while its Move call runs.
class PhysicsTestDriver : public Behaviour {
    PELLMOOR_OBJECT(PhysicsTestDriver, Behaviour)
public:
    Vector3 velocity;
    // True only while the Move call below runs, so the hit callback can tell a hit delivered
    // inside Move from one that arrives later.
    bool moving = false;
    int hitsDuringMove = 0;
    int hitsOutsideMove = 0;
    // One entry for each step in which the controller was active, so a test can check the whole
    // path and not just its end.
    std::vector<Vector3> capsuleTrail;
    void FixedUpdate() override {
        auto* cc = GetComponent<CharacterController>();
        if (!cc || !cc->isActiveAndEnabled()) return;
        moving = true;
        cc->Move(velocity * Time::deltaTime());
        moving = false;
        capsuleTrail.push_back(cc->capsuleCenter());
    }
    void OnControllerColliderHit(const ControllerColliderHit&) override {
        ++(moving ? hitsDuringMove : hitsOutsideMove);
    }
};

// Switches the controller off at its first hit.
class PhysicsTestOffOnHit : public Behaviour {
    PELLMOOR_OBJECT(PhysicsTestOffOnHit, Behaviour)
public:
    // Runs while Move is still handing out its hits, so the controller goes out of use in the
    // middle of its own call.
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hit.controller->SetEnabled(false); }
};

}  // namespace

class CharacterControllerTest : public PhysicsFixture {
protected:
    // Only sets the velocity; nothing moves until the test runs frames.
    PhysicsTestDriver* Drive(CharacterController* cc, const Vector3& velocity) {
        auto* d = cc->gameObject()->AddComponent<PhysicsTestDriver>();
        d->velocity = velocity;
        return d;
    }
};

TEST_F(CharacterControllerTest, DrivenIntoAWallAt45DegreesSlidesAlongItAndNeverPassesThrough) {
    // The wall's face is the plane x = 1.5.
    Box("Wall", {2, 1, 0}, {1, 4, 40});
    CharacterController* cc = Controller("Agent", {0, 1, 0});
    PhysicsContactLog* log = Log(cc);
    const float speed = 5.0f;
    // Normalizing first makes each axis 5 * 0.7071 = 3.54 units per second, so the speed along the
    // wall is known exactly.
    PhysicsTestDriver* driver = Drive(cc, Vector3(1, 0, 1).normalized() * speed);

    Frames(60);

    const float radius = cc->radius();
    // With radius 0.5 the centre may not pass x = 1.0. Checking the whole trail catches a capsule
    // that dips into the wall and is pushed out again before the last step.
    for (const Vector3& c : driver->capsuleTrail) ASSERT_LE(c.x + radius, 1.5f + 1e-3f) << c;
    const Vector3 end = cc->capsuleCenter();
    // Resting a skin width off the face, having slid along it.
    EXPECT_NEAR(end.x, 1.5f - radius - cc->skinWidth(), 0.01f);
    // The full slide would cover 3.54 units per second over 59 steps; the factor 0.9 leaves room
    // for a small loss when the capsule first touches the wall.
    EXPECT_GT(end.z, 0.9f * speed * std::sqrt(0.5f) * 59 * Time::fixedDeltaTime());
    // There is no floor here, so this also shows that Move adds no fall of its own.
    EXPECT_NEAR(end.y, 1.0f, 1e-3f);
    // While sliding, the velocity runs along the wall at the tangential speed.
    EXPECT_NEAR(cc->velocity().x, 0.0f, 0.05f);
    EXPECT_NEAR(cc->velocity().z, speed * std::sqrt(0.5f), 0.1f);
    EXPECT_EQ(cc->collisionFlags(), CollisionFlagsSides);

    // Every move that pushes against the wall reports it.
    ASSERT_GT(log->hits.size(), 30u);
    const ControllerColliderHit& hit = log->hits.back();
    EXPECT_EQ(hit.controller, cc);
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.5f, 0.02f);
    // The reported direction stays the diagonal one that was requested, although the capsule
    // really slides along Z by now.
    EXPECT_NEAR(hit.moveDirection.x, std::sqrt(0.5f), 1e-3f);  // the direction asked for
    EXPECT_NEAR(hit.moveDirection.z, std::sqrt(0.5f), 1e-3f);
    EXPECT_GE(hit.moveLength, 0.0f);
}

TEST_F(CharacterControllerTest, TwoControllersMovingHeadOnBothReportTheOtherDuringTheirMove) {
    CharacterController* a = Controller("A", {-2, 1, 0});
    CharacterController* b = Controller("B", {2, 1, 0});
    PhysicsContactLog* logA = Log(a);
    PhysicsContactLog* logB = Log(b);
    PhysicsTestDriver* driveA = Drive(a, {3, 0, 0});
    PhysicsTestDriver* driveB = Drive(b, {-3, 0, 0});

    // The centres start 4 apart and touch at 1, so closing at 6 units per second takes half a
    // second; the frames have to last longer than that.
    Frames(50);

    ASSERT_FALSE(logA->hits.empty());
    ASSERT_FALSE(logB->hits.empty());
    EXPECT_EQ(logA->hits.back().gameObject, b->gameObject());
    EXPECT_EQ(logB->hits.back().gameObject, a->gameObject());
    // A controller is itself a collider, so the other one shows up here directly.
    EXPECT_EQ(logA->hits.back().collider, b);
    EXPECT_GT(driveA->hitsDuringMove, 0);
    EXPECT_GT(driveB->hitsDuringMove, 0);
    EXPECT_EQ(driveA->hitsOutsideMove, 0);
    EXPECT_EQ(driveB->hitsOutsideMove, 0);
    // They stop at the touch: the capsules never overlap.
    const float gap = Vector3::Distance(a->capsuleCenter(), b->capsuleCenter()) - a->radius() - b->radius();
    // Both capsules are upright and at the same height, so the distance between centres less both
    // radii is the true gap.
    EXPECT_GE(gap, 0.0f);
    EXPECT_LE(gap, a->skinWidth() + 0.01f);
}

TEST_F(CharacterControllerTest, ChangingHeightAndCenterAtRunTimeMovesTheCapsule) {
    CharacterController* cc = Controller("Agent", {0, 0, 0}, 0.5f, 2.0f);
    auto rayHits = [](float y) {
        RaycastHit hit;
        return Physics::Raycast({-5, y, 0}, {1, 0, 0}, hit, 10.0f);
    };
    // Height 2 around y = 0 spans -1 to 1, so the ray at 0.5 meets the capsule and the one at 2.5
    // passes over it.
    EXPECT_TRUE(rayHits(0.5f));
    EXPECT_FALSE(rayHits(2.5f));

    cc->SetHeight(4.0f);
    cc->SetCenter({0, 2, 0});
    // Height 4 around y = 2 spans 0 to 4. The ray at -0.5 would have hit the old capsule, so a hit
    // there would mean the old shape still stands in the world.
    EXPECT_NEAR(cc->bounds().min().y, 0.0f, 1e-3f);
    EXPECT_NEAR(cc->bounds().max().y, 4.0f, 1e-3f);
    EXPECT_TRUE(rayHits(3.5f));
    EXPECT_FALSE(rayHits(-0.5f));

    cc->SetRadius(1.0f);
    EXPECT_NEAR(cc->bounds().size().x, 2.0f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 2, 0}, {1, 0, 0}, hit, 10.0f));
    EXPECT_NEAR(hit.point.x, -1.0f, 0.01f);

    // Scale applies too: radius with X/Z, height and centre with Y.
    cc->transform()->SetLocalScale({2, 2, 2});
    // The centre goes to 2 * 2 = 4 and half the height to 4 * 2 / 2 = 4, so the top is at 8. The
    // radius becomes 1 * 2 = 2, which puts the side at x = -2.
    EXPECT_NEAR(cc->bounds().max().y, 8.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({-5, 4, 0}, {1, 0, 0}, hit, 10.0f));
    EXPECT_NEAR(hit.point.x, -2.0f, 0.01f);
}

TEST_F(CharacterControllerTest, CollisionFlagsTellWhichSideTouched) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("Ceiling", {0, 4.5f, 0}, {20, 1, 20});
    Box("Wall", {3, 2, 0}, {1, 4, 20});
    struct Case {
        const char* name;
        Vector3 motion;
        int flags;
    };
    const Case cases[] = {
        {"down onto the floor", {0, -2, 0}, CollisionFlagsBelow},
        {"up into the ceiling", {0, 3, 0}, CollisionFlagsAbove},
        {"sideways into the wall", {3, 0, 0}, CollisionFlagsSides},
        {"free in the air", {0, 0, 0.5f}, CollisionFlagsNone},
    };
    for (const Case& c : cases) {
        // The capsule spans y 1 to 3, one unit from floor and ceiling, and its side is 2 units
        // from the wall face at x = 2.5. The first three motions are longer than their gaps, so
        // each must touch exactly one side.
        CharacterController* cc = Controller("Agent", {0, 2, 0});
        EXPECT_EQ(cc->Move(c.motion), c.flags) << c.name;
        EXPECT_EQ(cc->isGrounded(), c.flags == CollisionFlagsBelow) << c.name;
        // Removed at once, because the next case places its controller on the same spot.
        Object::DestroyImmediate(cc->gameObject());
    }
}

TEST_F(CharacterControllerTest, ClimbsLedgesUpToTheStepOffsetWhenGrounded) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    Box("Ledge", {3, 0.1f, 0}, {2, 0.2f, 10});  // top at 0.2
    Box("Block", {3, 0.5f, 6}, {2, 1.0f, 2});   // top at 1.0
    CharacterController* low = Controller("Low", {0, 1.1f, 0});
    CharacterController* high = Controller("High", {0, 1.1f, 6});
    for (CharacterController* cc : {low, high}) {
        // The capsule starts 0.1 above the floor, and this move lands it so that the climb begins
        // grounded. The small downward part of the later moves keeps pressing it to the ground.
        cc->Move({0, -1, 0});
        ASSERT_TRUE(cc->isGrounded());
        for (int i = 0; i < 40; ++i) cc->Move({0.1f, -0.05f, 0});
    }
    // Over the low ledge and standing on it; stopped at the high block.
    EXPECT_GT(low->capsuleCenter().x, 3.0f);
    // Ledge top 0.2 plus half the height, 1.0, plus the skin it rests on.
    EXPECT_NEAR(low->capsuleCenter().y, 1.2f + low->skinWidth(), 0.03f);
    EXPECT_LT(high->capsuleCenter().x, 2.0f - 0.5f + 1e-3f);
    EXPECT_NEAR(high->capsuleCenter().y, 1.0f + high->skinWidth(), 0.03f);
}

TEST_F(CharacterControllerTest, SlopesSteeperThanTheLimitActAsWalls) {
    // Two ramps rising along +X, tilted 30 and 60 degrees.
    BoxCollider* gentle = Box("Gentle", {4, 0, 0}, {6, 0.2f, 4});
    gentle->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
    BoxCollider* steep = Box("Steep", {4, 0, 10}, {6, 0.2f, 4});
    steep->transform()->SetRotation(Quaternion::Euler(0, 0, 60));
    CharacterController* a = Controller("OnGentle", {3.5f, 1.5f, 0});
    CharacterController* b = Controller("OnSteep", {3.5f, 1.5f, 10});
    // Without a step offset, any height gained must come from walking up the slope and not from
    // stepping onto it.
    a->SetStepOffset(0);
    b->SetStepOffset(0);
    for (int i = 0; i < 40; ++i) {
        a->Move({0.1f, 0, 0});
        b->Move({0.1f, 0, 0});
    }
    EXPECT_GT(a->capsuleCenter().y, 2.0f);           // walked up
    EXPECT_NEAR(b->capsuleCenter().y, 1.5f, 0.05f);  // held back
}

TEST_F(CharacterControllerTest, NeverEndsInsideStaticGeometryAfterGrowing) {
    Box("Wall", {2, 1, 0}, {1, 4, 10});  // face at x = 1.5
    CharacterController* cc = Controller("Agent", {1.0f, 1, 0}, 0.3f, 2.0f);
    EXPECT_LE(cc->capsuleCenter().x + 0.3f, 1.5f);
    // The radius alone puts the side at x = 1.8. After the next move the centre must be back at
    // 0.7 or less, even though that move pushes toward the wall.
    cc->SetRadius(0.8f);  // now reaches 0.3 into the wall
    cc->Move({0.01f, 0, 0});
    EXPECT_LE(cc->capsuleCenter().x + 0.8f, 1.5f + 1e-3f);
    // Growing by scale is handled the same way.
    cc->transform()->SetLocalScale({1.5f, 1, 1.5f});
    // The scaled radius is 0.8 * 1.5 = 1.2, so the centre has to back off to 0.3. Even a move of
    // zero length must resolve the overlap.
    cc->Move(Vector3::zero());
    EXPECT_LE(cc->capsuleCenter().x + cc->scaledRadius(), 1.5f + 1e-3f);
}

TEST_F(CharacterControllerTest, DisabledControllerLeavesTheWorld) {
    CharacterController* blocker = Controller("Blocker", {2, 1, 0});
    CharacterController* mover = Controller("Mover", {0, 1, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit, 10.0f));

    blocker->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit, 10.0f));
    PhysicsContactLog* log = Log(mover);
    // The path leads straight through the blocker's place at x = 2, so arriving at 4 shows that
    // nothing is left there.
    mover->Move({4, 0, 0});
    EXPECT_NEAR(mover->capsuleCenter().x, 4.0f, 1e-4f);
    EXPECT_TRUE(log->hits.empty());

    LogCapture capture;
    // A disabled controller logs an error, returns no flags and stays where it is.
    EXPECT_EQ(blocker->Move({1, 0, 0}), CollisionFlagsNone);
    EXPECT_TRUE(capture.ContainsError("disabled"));
    EXPECT_NEAR(blocker->capsuleCenter().x, 2.0f, 1e-4f);

    blocker->SetEnabled(true);
    mover->Move({-4, 0, 0});
    // Coming back from x = 4, the mover stops at 2 plus both radii, which is 3, plus its skin.
    EXPECT_NEAR(mover->capsuleCenter().x, 3.0f + mover->skinWidth(), 0.01f);
}

TEST_F(CharacterControllerTest, TriggersDoNotBlockAndLayersIgnoredByTheMatrixPassThrough) {
    const int wallLayer = LayerMask::NameToLayer("Wall");
    Box("Zone", {2, 1, 0}, {1, 4, 10}, 0, true);
    Box("Ghost wall", {4, 1, 0}, {1, 4, 10}, wallLayer);
    Box("Real wall", {8, 1, 0}, {1, 4, 10});
    CharacterController* cc = Controller("Agent", {0, 1, 0});
    Physics::IgnoreLayerCollision(0, wallLayer);
    PhysicsContactLog* log = Log(cc);
    // One long move crosses the trigger and the ignored wall before it meets the face at x = 7.5,
    // so only that last box may stop it or be reported.
    cc->Move({10, 0, 0});
    EXPECT_NEAR(cc->capsuleCenter().x, 7.5f - 0.5f - cc->skinWidth(), 0.02f);
    ASSERT_EQ(log->hits.size(), 1u);
    EXPECT_EQ(log->hits[0].gameObject->name(), "Real wall");
}

TEST_F(CharacterControllerTest, EveryHitOfAMoveIsReportedUntilACallbackDisablesTheController) {
    // A corner: faces at x = 1.5 and z = 1.5.
    Box("Wall X", {2, 1, 0}, {1, 4, 20});
    Box("Wall Z", {0, 1, 2}, {20, 4, 1});
    CharacterController* free = Controller("Free", {0, 1, 0});
    PhysicsContactLog* freeLog = Log(free);
    free->Move({3, 0, 3});
    ASSERT_EQ(freeLog->hits.size(), 2u);
    EXPECT_NE(freeLog->hits[0].gameObject, freeLog->hits[1].gameObject);
    EXPECT_EQ(free->collisionFlags(), CollisionFlagsSides);
    // Hits come in the order they were met, with the distance moved never shrinking.
    EXPECT_LE(freeLog->hits[0].moveLength, freeLog->hits[1].moveLength);
    Object::DestroyImmediate(free->gameObject());

    CharacterController* stopped = Controller("Stopped", {0, 1, 0});
    PhysicsContactLog* log = Log(stopped);
    // The log on the same object gets the first hit; once that hit has disabled the controller,
    // the second wall must not be reported.
    stopped->gameObject()->AddComponent<PhysicsTestOffOnHit>();
    stopped->Move({3, 0, 3});
    EXPECT_EQ(log->hits.size(), 1u);
    EXPECT_FALSE(stopped->isInWorld());
}
