#include <gtest/gtest.h>

#include <numbers>

#include "platform/core/Time.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/BernoulliLemniscateAnimation.h"
#include "world/CurvedRotationAnimation.h"
#include "world/SimpleRotationAnimation.h"
#include "world/WorldModule.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The periodic motions computed every frame or step. One frame is 0.02 s.
class BernoulliLemniscateAnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WorldModule::Register();
    }

    template <class T>
    T* Make(GameObject*& go) {
        go = GameObject::Create(T::StaticTypeName);
        go->SetActive(false);
        return go->AddComponent<T>();
    }

    // Frames until the clock has moved by `seconds` of play (the start frame
    // included).
    void Play(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f) + 1); }
};

TEST_F(BernoulliLemniscateAnimationTest, FigureEightClosesAfterItsPeriod) {
    struct Case {
        float crossingFactor;
        float period;  // half the loop at speed 1, half at the factor
    };
    for (const Case& c : {Case{1.0f, 2 * kPi}, Case{0.5f, 3 * kPi}}) {
        SCOPED_TRACE(c.crossingFactor);
        GameObject* go = nullptr;
        auto* a = Make<BernoulliLemniscateAnimation>(go);
        a->xScale = 2.0f;
        a->yScale = 1.0f;
        a->innerRadiusSpeedFactor = c.crossingFactor;
        go->transform()->SetLocalPosition({0, 0, 7});
        go->SetActive(true);
        Frames(1);
        EXPECT_NEAR(go->transform()->localPosition().x, 2.0f, 2e-3f);  // the right tip, c = 1
        float leftmost = 2;
        const int frames = static_cast<int>(c.period / 0.02f);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const Vector3 p = go->transform()->localPosition();
            leftmost = std::min(leftmost, p.x);
            EXPECT_FLOAT_EQ(p.z, 7.0f);
            EXPECT_LE(std::abs(p.y), 1.0f);
        }
        EXPECT_NEAR(leftmost, -2.0f, 1e-3f);
        // Back at the tip (within a frame's travel: the speed changes at frame steps).
        EXPECT_NEAR(go->transform()->localPosition().x, 2.0f, 0.01f);
        EXPECT_NEAR(go->transform()->localPosition().y, 0.0f, 0.1f);
        Object::DestroyImmediate(go);
    }
}

TEST_F(BernoulliLemniscateAnimationTest, StaysStillWhenNotAnimatingOnStart) {
    GameObject* go = nullptr;
    auto* a = Make<BernoulliLemniscateAnimation>(go);
    a->animateOnStart = false;
    go->transform()->SetLocalPosition({3, 4, 5});
    go->SetActive(true);
    Frames(20);
    EXPECT_FALSE(a->IsAnimating());
    EXPECT_EQ(go->transform()->localPosition(), Vector3(3, 4, 5));
}

TEST_F(BernoulliLemniscateAnimationTest, CurvedRotationFollowsItsCurveEverySecond) {
    GameObject* go = nullptr;
    auto* a = Make<CurvedRotationAnimation>(go);
    a->startRotate = {0, 0, 0};
    a->endRotate = {0, 90, 0};
    a->progressCurve = AnimationCurve::Linear(0, 0, 1, 1);
    go->SetActive(true);
    Play(0.5f);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 45.0f, 0.1f);
    Frames(50);  // one more second: the cycle wrapped
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 45.0f, 0.1f);
}

TEST_F(BernoulliLemniscateAnimationTest, SimpleRotationSpinsByScaledPhysicsTime) {
    struct Case {
        bool local;
        float timeScale;
        float yaw;  // gained over 50 frames (1 s of real time)
    };
    // Slow motion runs fewer physics steps; each step stays a whole step.
    for (const Case& c : {Case{true, 1.0f, 90.0f}, Case{false, 1.0f, 90.0f}, Case{true, 0.5f, 45.0f}}) {
        SCOPED_TRACE(testing::Message() << c.local << " " << c.timeScale);
        GameObject* parent = GameObject::Create("Parent");
        parent->transform()->SetEulerAngles({0, 30, 0});
        GameObject* go = nullptr;
        auto* a = Make<SimpleRotationAnimation>(go);
        go->transform()->SetParent(parent->transform(), false);
        a->localRotation = c.local;
        a->SetRotateSpeed({0, 90, 0});
        go->SetActive(true);
        Frames(2);
        auto yaw = [&] { return c.local ? go->transform()->localEulerAngles().y : go->transform()->eulerAngles().y; };
        const float before = yaw();
        Time::SetTimeScale(c.timeScale);
        Frames(50);
        EXPECT_NEAR(yaw() - before, c.yaw, 0.05f);
        Time::SetTimeScale(1.0f);
        Object::DestroyImmediate(parent);
    }
}

// The spin goes on from wherever something else turned the object, and a
// parent that moves or turns does not reset a local spin.
TEST_F(BernoulliLemniscateAnimationTest, SimpleRotationGoesOnFromAnOutsideTurn) {
    for (const bool local : {true, false}) {
        SCOPED_TRACE(local);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* go = nullptr;
        auto* a = Make<SimpleRotationAnimation>(go);
        go->transform()->SetParent(parent->transform(), false);
        a->localRotation = local;
        a->SetRotateSpeed({0, 90, 0});  // 1.8 degrees a step
        go->SetActive(true);
        Frames(5);
        auto yaw = [&] { return local ? go->transform()->localEulerAngles().y : go->transform()->eulerAngles().y; };
        parent->transform()->SetPosition({3, 0, -2});
        if (local) parent->transform()->SetEulerAngles({0, 40, 0});
        const float before = yaw();
        Frames(1);
        EXPECT_NEAR(yaw() - before, 1.8f, 0.05f);
        if (local)
            go->transform()->SetLocalEulerAngles({0, 120, 0});
        else
            go->transform()->SetEulerAngles({0, 120, 0});
        Frames(1);
        EXPECT_NEAR(yaw(), 121.8f, 0.05f);
        Object::DestroyImmediate(parent);
    }
}

}  // namespace
