/*
 * Checks the parts of the camera rig that decide where it stands and how it turns. SmoothFollow
 * moves the rig towards target plus offset, CameraSmoothFollowDMPower writes that offset from a
 * unit's power once per frame, and SmoothRotate turns the rig to a given angle. CameraFollowSetter
 * ties such a rig to a duck. Most values take effect only when a frame runs, so the tests set
 * something, advance and then read; StickToTarget and a sticking SetCamera act at once.
 */
#include <gtest/gtest.h>

#include "app/Application.h"
#include "match/DeathMatchAgentPower.h"
#include "platform/assets/Cloner.h"
#include "platform/assets/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/CameraFollowSetter.h"
#include "world/CameraSmoothFollowDMPower.h"
#include "world/SmoothFollow.h"
#include "world/SmoothRotate.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// A camera rig (follower, power offset, rotation smoother) and a duck with a
// power component. One frame is one physics step of 0.02 s.
class SmoothFollowTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Application::RegisterTypes();
        rig = GameObject::Create("Rig");
        follow = rig->AddComponent<SmoothFollow>();
        power = rig->AddComponent<CameraSmoothFollowDMPower>();
        power->smoothFollow = Ref<SmoothFollow>(follow);
        // With one end at zero, the expected offset is simply the power fraction times (0, 10,
        // -20).
        power->minOffset = {0, 0, 0};
        power->maxOffset = {0, 10, -20};
        rotate = rig->AddComponent<SmoothRotate>();
        duck = GameObject::Create("Duck");
        duckPower = duck->AddComponent<DeathMatchAgentPower>();
    }

    // ChangePower takes a difference, so going from 1 to 50 passes 49. Tests can then name the
    // power they want, whatever it was before.
    void SetPower(int p) { duckPower->ChangePower(p - duckPower->GetPower()); }

    GameObject* rig = nullptr;
    SmoothFollow* follow = nullptr;
    CameraSmoothFollowDMPower* power = nullptr;
    SmoothRotate* rotate = nullptr;
    GameObject* duck = nullptr;
    DeathMatchAgentPower* duckPower = nullptr;
};

TEST_F(SmoothFollowTest, SpringsOntoTargetPlusOffsetWithoutOvershoot) {
    duck->transform()->SetPosition({10, 0, 0});
    follow->SetTarget(duck->transform());
    follow->SetOffset({0, 5, 0});
    float lastX = 0;
    // 3 s of play, in which x may only grow and must not pass 10.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        const float x = rig->transform()->position().x;
        EXPECT_GE(x, lastX - 1e-5f);  // a critically damped spring never swings back
        EXPECT_LE(x, 10.0f + 1e-4f);
        lastX = x;
    }
    EXPECT_NEAR(rig->transform()->position().x, 10.0f, 1e-2f);
    EXPECT_NEAR(rig->transform()->position().y, 5.0f, 1e-2f);
}

TEST_F(SmoothFollowTest, StickToTargetJumpsAndWithoutATargetStays) {
    rig->transform()->SetPosition({1, 2, 3});
    follow->StickToTarget();  // no target
    EXPECT_EQ(rig->transform()->position(), Vector3(1, 2, 3));
    Frames(5);
    EXPECT_EQ(rig->transform()->position(), Vector3(1, 2, 3));

    duck->transform()->SetPosition({-4, 0, 7});
    follow->SetTarget(duck->transform());
    follow->SetOffset({0, 1, 0});
    follow->StickToTarget();
    EXPECT_EQ(rig->transform()->position(), Vector3(-4, 1, 7));

    // The follower still refers to the destroyed transform, so it has to notice that the target is
    // gone and keep its last position.
    Object::DestroyImmediate(duck);  // the target is gone: the rig holds
    Frames(5);
    EXPECT_EQ(rig->transform()->position(), Vector3(-4, 1, 7));
}

TEST_F(SmoothFollowTest, OffsetFollowsPowerAlongTheCurveAndClampsAtMaxPower) {
    // Linear curve: the offset is the power fraction of the way.
    struct Case {
        int power;
        Vector3 offset;
    };
    power->SetUnitPower(duckPower);
    // The fraction is power / 100 and stops at 1: power 1 gives (0, 0.1, -0.2), while 150 gives
    // the same as 100.
    for (const Case& c : {Case{1, {0, 0.1f, -0.2f}}, Case{50, {0, 5, -10}}, Case{100, {0, 10, -20}},
                          Case{150, {0, 10, -20}}}) {
        SetPower(c.power);
        // The offset is recomputed during the frame, not when the power changes.
        Frames(1);
        EXPECT_NEAR(follow->GetOffset().y, c.offset.y, 1e-4f) << c.power;
        EXPECT_NEAR(follow->GetOffset().z, c.offset.z, 1e-4f) << c.power;
        EXPECT_NEAR(power->GetCurrentOffset().z, c.offset.z, 1e-4f);
    }
    // An authored curve bends the blend: half power gives the curve's value.
    power->valueCurve = AnimationCurve::Linear(0, 0, 0.5f, 1);
    // Power 25 is a fraction of 0.25. The curve climbs from 0 to 1 by 0.5, so it returns 0.5
    // there, and half of 10 is 5.
    SetPower(25);
    Frames(1);
    EXPECT_NEAR(follow->GetOffset().y, 5.0f, 1e-4f);
    // The finisher's close-up range replaces both ends.
    power->SetOffset({0, 2, -3}, {0, 4, -6});
    // The fraction 1 lies past the curve's last key at 0.5, where the value holds at 1, so the
    // result is the far end of the new range.
    SetPower(100);
    Frames(1);
    EXPECT_NEAR(follow->GetOffset().y, 4.0f, 1e-4f);
    // Without a power source the offset is left alone.
    power->SetUnitPower(nullptr);
    // The power is still 100, so a source that was still connected would write 4 into y during the
    // next frame.
    follow->SetOffset({0, 0, 0});
    Frames(1);
    EXPECT_EQ(follow->GetOffset(), Vector3(0, 0, 0));
}

TEST_F(SmoothFollowTest, MaxPowerOfZeroOrLessIsRejectedAtLoad) {
    for (const char* value : {"0", "-5"}) {
        // A new capture per round, so the second value cannot pass on the first one's message.
        LogCapture capture;
        GameObject* t = ContentLoader::LoadPrefab(
            std::string(R"({ "name": "Rig", "components": [ { "type": "CameraSmoothFollowDMPower", "maxPower": )") +
                value + " } ] }",
            "Rig.json");
        ASSERT_NE(t, nullptr);
        GameObject* copy = Instantiate(t, nullptr);
        auto* p = copy->GetComponent<CameraSmoothFollowDMPower>();
        EXPECT_TRUE(capture.ContainsError("maxPower must be above 0")) << value;
        EXPECT_EQ(p->maxPower, CameraSmoothFollowDMPower::kDefaultMaxPower);
        // A zero set by code later is caught before it is divided by.
        p->maxPower = 0;
        p->SetUnitPower(duckPower);
        SetPower(50);
        Frames(1);
        EXPECT_EQ(p->maxPower, CameraSmoothFollowDMPower::kDefaultMaxPower);
        // A NaN from a division by zero would fail this comparison, because NaN equals nothing.
        EXPECT_EQ(p->GetCurrentOffset(), Vector3(0, 0, 0));  // both ends zero, and finite
        Object::DestroyImmediate(copy);
        Object::DestroyImmediate(t);
    }
}

TEST_F(SmoothFollowTest, SmoothRotateReachesExactlyTheTargetAndStops) {
    rig->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 0));
    rotate->SetTargetEulers({0, 90, 0});
    EXPECT_EQ(rotate->GetTargetEulers(), Vector3(0, 90, 0));
    // At an even pace the turn would stand at about 43 degrees here (0.16 / 0.333 * 90); the wide
    // bounds leave room for easing.
    Frames(8);  // 0.16 s of the third of a second
    const float midway = Quaternion::Angle(rig->transform()->localRotation(), Quaternion::identity());
    EXPECT_GT(midway, 30.0f);
    EXPECT_LT(midway, 60.0f);
    // 18 frames in all are 0.36 s, just past the end of the turn.
    Frames(10);
    EXPECT_FALSE(rotate->IsTurning());
    EXPECT_EQ(rig->transform()->localRotation(), Quaternion::Euler(0, 90, 0));
    // Finished: it no longer writes the rotation.
    rig->transform()->SetLocalRotation(Quaternion::Euler(10, 0, 0));
    Frames(3);
    EXPECT_EQ(rig->transform()->localRotation(), Quaternion::Euler(10, 0, 0));
}

TEST_F(SmoothFollowTest, FollowSetterBindsTheRigToTheFollowPoint) {
    GameObject* point = GameObject::Create("FollowPoint");
    point->transform()->SetParent(duck->transform(), false);
    // With the duck at (3, 0, 3), this child stands at (3, 1, 3), so the rig's position tells
    // which of the two was bound.
    point->transform()->SetLocalPosition({0, 1, 0});
    duck->transform()->SetPosition({3, 0, 3});
    auto* setter = duck->AddComponent<CameraFollowSetter>();
    struct Case {
        Transform* followTarget;
        bool stick;
        Transform* expectedTarget;
        Vector3 rigAt;
    };
    // Without a follow point the setter falls back to its own transform. Without stick only the
    // target changes, and since no frame runs in the loop, the rig stays at the origin.
    for (const Case& c : {Case{point->transform(), true, point->transform(), {3, 1, 3}},
                          Case{nullptr, true, duck->transform(), {3, 0, 3}},
                          Case{point->transform(), false, point->transform(), {0, 0, 0}}}) {
        // Back to the origin each time, otherwise the last case would start from where the
        // sticking cases left the rig.
        rig->transform()->SetPosition({0, 0, 0});
        setter->followTarget = Ref<Transform>(c.followTarget);
        setter->SetCamera(rig->transform(), c.stick);
        EXPECT_EQ(follow->target.get(), c.expectedTarget);
        EXPECT_EQ(rig->transform()->position(), c.rigAt);
    }
    setter->SetCamera(nullptr, true);  // nothing to bind: no change, no crash
    // The duck carries no SmoothFollow, so there is nothing to bind and the rig keeps the target
    // from the last case.
    setter->SetCamera(duck->transform(), true);
    EXPECT_EQ(follow->target.get(), point->transform());
}

}  // namespace
