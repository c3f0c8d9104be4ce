#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "scene/EngineFixture.h"

using namespace Pellmoor::Platform;

namespace {
class StepCounter : public Behaviour {
    PELLMOOR_OBJECT(StepCounter, Behaviour)
public:
    int fixedSteps = 0;
    int updates = 0;
    float fixedTimeSum = 0;  // deltaTime summed over the fixed steps
    void FixedUpdate() override {
        ++fixedSteps;
        fixedTimeSum += Time::deltaTime();
    }
    void Update() override { ++updates; }
};
}  // namespace

class TimeTest : public EngineFixture {};

TEST_F(TimeTest, FixedStepRejectsZeroAndNegative) {
    LogCapture log;
    for (float bad : {0.0f, -0.02f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        EXPECT_FALSE(Time::SetFixedDeltaTime(bad));
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    }
    EXPECT_EQ(log.ErrorCount(), 4u);
    EXPECT_TRUE(Time::SetFixedDeltaTime(0.01f));
}

TEST_F(TimeTest, FixedStepsFollowScaledTimeAndAreBounded) {
    auto* c = GameObject::Create("C")->AddComponent<StepCounter>();
    Frames(51);  // 50 frames of 1/50 s after the first
    EXPECT_EQ(c->fixedSteps, 50);
    EXPECT_EQ(c->updates, 51);
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(c->fixedSteps, 50);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
    Time::SetTimeScale(100);  // a huge scale cannot make one frame spin
    Frames(1);
    EXPECT_LE(c->fixedSteps, 50 + Engine::kMaxFixedStepsPerFrame);
}

// Slow motion runs fewer fixed steps; each step still reads the full fixed
// step, so game time inside the steps slows once, not twice.
TEST_F(TimeTest, SlowMotionScalesFixedStepsOnce) {
    auto* c = GameObject::Create("C")->AddComponent<StepCounter>();
    Frames(1);
    Time::SetTimeScale(0.5f);
    Frames(100);  // 2 s of real time
    EXPECT_EQ(c->fixedSteps, 50);
    EXPECT_NEAR(c->fixedTimeSum, 1.0f, 1e-4f);
}

// A two-minute time-out after hours of play (about 240 matches of 60-frame
// seconds) still measures 120.0 s: the clocks add up in double precision,
// where a float sum had drifted to 126.6 s.
TEST_F(TimeTest, ATimeOutReadsTwoMinutesAfterHoursOfPlay) {
    Time::Reset();
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 240 * 7500; ++i) Time::BeginFrame(frame, 0.0);
    const double start = Time::time(), unscaledStart = Time::unscaledTime();
    for (int i = 0; i < 120 * 60; ++i) Time::BeginFrame(frame, 0.0);
    EXPECT_NEAR(Time::time() - start, 120.0, 1e-3);
    EXPECT_NEAR(Time::unscaledTime() - unscaledStart, 120.0, 1e-3);
    Time::Reset();
}
