/*
 * Checks that slow motion lowers the global time scale along a curve and gives normal time back
 * whether the run ends by itself, by disabling the component or through a zero duration. The
 * virtual clock advances 0.02 seconds a frame, so the tests step a number of frames and then read
 * the time scale and the physics step.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "progress/TimeManager.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class TimeManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        manager = GameObject::Create("Time")->AddComponent<TimeManager>();
        manager->slowdownFactor = 0.1f;
        manager->slowdownDuration = 1.0f;  // 50 frames of the virtual clock
        Frames(1);                         // Start records the physics step
        ASSERT_FLOAT_EQ(manager->defaultFixedDeltaTime(), 0.02f);
    }
    TimeManager* manager = nullptr;
};

TEST_F(TimeManagerTest, RunFollowsTheCurveAndRestoresNormalTimeAtItsEnd) {
    // A curve that stays deep at its end: the run must still hand back
    // normal time when it finishes.
    for (const AnimationCurve& curve : {AnimationCurve::Linear(0, 0, 1, 1), AnimationCurve::Constant(0, 1, 1),
                                        AnimationCurve::Linear(0, 1, 1, 0)}) {
        manager->animationCurve = curve;
        manager->DoSlomotion();
        // Half of the 50-frame run; the 30 frames further down carry it past the end.
        Frames(25);
        EXPECT_TRUE(manager->IsRunning());
        EXPECT_LT(Time::timeScale(), 1.0f);
        EXPECT_GE(Time::timeScale(), 0.1f);
        // The physics step shrinks with the scale: at 0.1 it is 0.002.
        EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f * Time::timeScale(), 1e-6f);
        Frames(30);
        EXPECT_FALSE(manager->IsRunning());
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    }
}

TEST_F(TimeManagerTest, DisablingMidRunRestoresNormalTime) {
    // A curve that stays at 1 holds the scale at the slowdown factor, here 0.1.
    manager->animationCurve = AnimationCurve::Constant(0, 1, 1);
    manager->DoSlomotion();
    Frames(10);
    ASSERT_NEAR(Time::timeScale(), 0.1f, 1e-5f);
    manager->SetEnabled(false);
    // Normal time is back as soon as the component is disabled, with no frame in between.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(manager->IsRunning());
}

TEST_F(TimeManagerTest, ZeroFactorAndZeroDurationAreSafe) {
    LogCapture capture;
    manager->slowdownFactor = 0.0f;
    manager->animationCurve = AnimationCurve::Constant(0, 1, 1);
    manager->DoSlomotion();
    Frames(5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(capture.ContainsError("")) << "a scale of 0 does not ask for a zero physics step";
    // Changed while the run is active: the duration is read again on the next frame, which ends
    // the run.
    manager->slowdownDuration = 0.0f;
    Frames(1);
    EXPECT_FALSE(manager->IsRunning());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

}  // namespace
