#include <gtest/gtest.h>

#include <algorithm>

#include "platform/math/Quaternion.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/Tweens.h"
#include "world/NotificationAnimation.h"
#include "world/WorldModule.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// One cycle: 1 s wait, 0.75 s rise, 3 x 0.25 s wiggle, 0.75 s settle = 3.25 s
// (162.5 frames of 0.02 s).
class NotificationAnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TweenModule::Install(true);
        WorldModule::Register();
        GameObject* go = GameObject::Create("Mark");
        go->SetActive(false);
        go->transform()->SetLocalPosition({0, 100, 0});
        mark = go->AddComponent<NotificationAnimation>();
        t = go->transform();
        go->SetActive(true);
    }

    float AngleTo(const Vector3& euler) const { return Quaternion::Angle(t->rotation(), Quaternion::Euler(euler)); }

    NotificationAnimation* mark = nullptr;
    Transform* t = nullptr;
};

TEST_F(NotificationAnimationTest, RunsItsCycleAndStartsOver) {
    EXPECT_LT(AngleTo({0, 0, -15}), 0.01f);  // tilted back at once
    Frames(45);  // still waiting
    EXPECT_NEAR(t->localPosition().y, 100.0f, 1e-4f);
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-4f);
    Frames(45);  // 1.78 s: risen and grown, the wiggle has begun
    EXPECT_NEAR(t->localPosition().y, 110.0f, 1e-3f);
    EXPECT_NEAR(t->localScale().x, 1.25f, 1e-3f);
    // The wiggle turns to +endEulers and back while the mark stays up.
    float closestToTilt = 180.0f;
    for (int i = 0; i < 36; ++i) {
        Frames(1);
        closestToTilt = std::min(closestToTilt, AngleTo({0, 0, 15}));
        EXPECT_NEAR(t->localPosition().y, 110.0f, 1e-3f);
    }
    EXPECT_LT(closestToTilt, 1.0f);
    Frames(42);  // 3.34 s: settled, the next cycle has begun
    EXPECT_NEAR(t->localPosition().y, 100.0f, 1e-3f);
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-3f);
    EXPECT_LT(AngleTo({0, 0, -15}), 0.01f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    Frames(90);  // the second cycle rises as the first did
    EXPECT_NEAR(t->localPosition().y, 110.0f, 1e-3f);
}

TEST_F(NotificationAnimationTest, DisablingStopsAtOnceAndEnablingRestartsFromThere) {
    Frames(70);  // 1.4 s: halfway up
    mark->SetEnabled(false);
    EXPECT_FALSE(Tweens::IsTweening(t));
    const float y = t->localPosition().y;
    EXPECT_GT(y, 100.5f);
    EXPECT_LT(y, 109.5f);
    Frames(100);
    EXPECT_FLOAT_EQ(t->localPosition().y, y);

    mark->SetEnabled(true);  // a new cycle from where it stands
    EXPECT_LT(AngleTo({0, 0, -15}), 0.01f);
    Frames(90);
    EXPECT_NEAR(t->localPosition().y, y + 10.0f, 1e-3f);
}

}  // namespace
