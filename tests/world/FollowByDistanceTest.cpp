/*
 * Drives the follow, billboard and damping components frame by frame and checks where they end up
 * and which way they face. The fixture supplies one shared target; each test places the objects,
 * runs enough frames to settle, then compares positions with a tolerance and rotations by the
 * angle between them. Exact comparison is kept for cases where nothing may change at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/FollowByDistance.h"
#include "world/LookAtCamera.h"
#include "world/SmoothDamp.h"
#include "world/WorldModule.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// A look direction of zero length can yield NaN when normalised. Testing this separately tells a
// broken rotation from one that is valid but has changed.
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The followers of other scene objects. One frame is one physics step.
class FollowByDistanceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RenderModule::Register();
        WorldModule::Register();
        target = GameObject::Create("Target")->transform();
    }

    Transform* target = nullptr;
};

TEST_F(FollowByDistanceTest, LeashPullsOnlyWhenTautAndAlwaysFacesTheTarget) {
    GameObject* go = GameObject::Create("Follower");
    auto* f = go->AddComponent<FollowByDistance>();
    f->SetTarget(target, 2.0f);
    EXPECT_FLOAT_EQ(f->offset, 2.0f);
    f->SetTarget(target, 0.0f);  // 0 keeps the leash
    EXPECT_FLOAT_EQ(f->offset, 2.0f);

    // Within the leash: it stays, but turns to the target.
    go->transform()->SetPosition({1, 0, 0});
    // The distance of 1 is below the leash of 2, so the position is compared exactly: even a
    // slight pull is a failure.
    Frames(10);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 0, 0));
    EXPECT_LT(Quaternion::Angle(go->transform()->rotation(), Quaternion::LookRotation({-1, 0, 0})), 0.01f);

    // Taut: it closes in to the leash length on the line to the target.
    go->transform()->SetPosition({0, 0, -10});
    // The follower starts 10 away with a leash of 2, so it has 8 to cover and must stop at z = -2,
    // on its own side of the target.
    Frames(200);
    EXPECT_NEAR(go->transform()->position().z, -2.0f, 0.02f);
    EXPECT_NEAR(go->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_LT(Quaternion::Angle(go->transform()->rotation(), Quaternion::LookRotation({0, 0, 1})), 0.01f);
}

TEST_F(FollowByDistanceTest, LookingAtATargetInTheSamePlaceKeepsTheRotation) {
    const Quaternion turned = Quaternion::Euler(0, 40, 0);
    GameObject* follower = GameObject::Create("Follower");
    auto* f = follower->AddComponent<FollowByDistance>();
    f->SetTarget(target, 1.0f);
    follower->transform()->SetRotation(turned);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject* billboard = GameObject::Create("Billboard");
    billboard->AddComponent<LookAtCamera>();
    billboard->transform()->SetRotation(turned);

    Frames(3);  // everything sits at the origin
    for (Transform* t : {follower->transform(), billboard->transform()}) {
        EXPECT_TRUE(Finite(t->rotation())) << t->gameObject()->name();
        // Exact equality, since with no direction to look in the rotation must be left untouched.
        EXPECT_EQ(t->rotation(), turned) << t->gameObject()->name();
    }
    // Moving the camera shows that the billboard does turn, so the unchanged rotation above was
    // not just an idle component. The expected forward, +Z, points from the billboard to the
    // camera.
    cam->transform()->SetPosition({0, 0, 5});
    Frames(1);
    EXPECT_LT(Quaternion::Angle(billboard->transform()->rotation(), Quaternion::LookRotation({0, 0, 1})), 0.01f);
}

TEST_F(FollowByDistanceTest, SmoothDampSpringsOntoItsTarget) {
    GameObject* go = GameObject::Create("Damped");
    auto* d = go->AddComponent<SmoothDamp>();
    d->target = Ref<Transform>(target);
    target->SetPosition({0, 6, 0});
    Frames(15);  // 0.3 s: well on the way, not there yet
    const float y = go->transform()->position().y;
    EXPECT_GT(y, 2.0f);
    EXPECT_LT(y, 5.9f);
    // Together with the first 15 frames this makes 165, or 3.3 s.
    Frames(150);
    EXPECT_NEAR(go->transform()->position().y, 6.0f, 1e-2f);
}

}  // namespace
