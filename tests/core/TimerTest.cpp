/*
 * Tests two countdown timers: a component that switches itself off when it runs out, and a scene
 * timer that lives on an object of its own and can be run again. Time moves only through Frames,
 * 0.02 s a frame, so each expected moment can be worked out by counting frames. Callbacks count
 * their calls in locals of the test, which shows both a missed call and a repeated one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/SceneObjectTimer.h"
#include "core/TimerBehaviour.h"
#include "core/CoreFixture.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {
// Looks at root objects of the active scene, to show that restarting a timer does not leave a
// second object behind.
int CountRootsNamed(const std::string& name) {
    int n = 0;
    for (GameObject* go : SceneManager::GetActiveScene()->roots())
        if (go->name() == name) ++n;
    return n;
}
}  // namespace

class Timers : public CoreFixture {
protected:
    TimerBehaviour* NewTimer() { return GameObject::Create("Owner")->AddComponent<TimerBehaviour>(); }
};

TEST_F(Timers, StartTimerZeroFiresNextFrameExactlyOnce) {
    TimerBehaviour* timer = NewTimer();
    int calls = 0;
    timer->StartTimer(0.0f, [&] { ++calls; });
    EXPECT_TRUE(timer->IsTicking());
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer->IsTicking());
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, IdleTimerPlacedEnabledSwitchesItselfOffWithoutCalling) {
    TimerBehaviour* timer = NewTimer();  // enabled, time 0, no callback
    EXPECT_TRUE(timer->IsTicking());
    // The time has already run out, so this frame ends the countdown and has to cope with the
    // absent callback.
    Frames(1);
    EXPECT_FALSE(timer->IsTicking());
}

TEST_F(Timers, CallbackThatRestartsTheTimerRunsASecondFullDelay) {
    TimerBehaviour* timer = NewTimer();
    std::vector<int64_t> firedAt;
    const int64_t begin = Time::frameCount();
    // 0.05 s is two and a half frames: each delay ends in its third frame.
    timer->StartTimer(0.05f, [&] {
        firedAt.push_back(Time::frameCount() - begin);
        timer->StartTimer(0.05f, [&] { firedAt.push_back(Time::frameCount() - begin); });
    });
    Frames(10);
    // The overshoot is not carried over. The first delay ends 0.01 s late; if that were deducted,
    // the second would last 0.04 s and end in frame 5 instead of 6.
    EXPECT_EQ(firedAt, (std::vector<int64_t>{3, 6}));
    EXPECT_FALSE(timer->IsTicking());
}

TEST_F(Timers, StartOnARunningTimerReplacesTimeAndDropsTheOldCallback) {
    TimerBehaviour* timer = NewTimer();
    int oldCalls = 0, newCalls = 0;
    timer->StartTimer(0.05f, [&] { ++oldCalls; });
    Frames(1);
    timer->StartTimer(0.3f, [&] { ++newCalls; });
    // The old delay would have ended within these frames. The new one needs 15 frames and has
    // about 0.1 s left after 10.
    Frames(10);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 0) << "0.3 s have not passed yet";
    Frames(10);
    EXPECT_EQ(newCalls, 1);
}

TEST_F(Timers, StopTimerCancelsTheCallback) {
    TimerBehaviour* timer = NewTimer();
    int calls = 0;
    timer->StartTimer(0.1f, [&] { ++calls; });
    // Uses up 0.04 of the 0.1 s, so the timer is stopped midway. The 20 frames after the stop
    // would have been ample for it to fire.
    Frames(2);
    timer->StopTimer();
    EXPECT_FALSE(timer->IsTicking());
    EXPECT_EQ(timer->currentTime(), 0.0f);
    Frames(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(Timers, NegativeTimeNeverRunsOut) {
    TimerBehaviour* timer = NewTimer();
    int calls = 0;
    timer->StartTimer(-1.0f, [&] { ++calls; });
    // Two seconds pass, and the timer is still ticking without having called anything.
    Frames(100);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timer->IsTicking());
}

TEST_F(Timers, TimeScaleZeroFreezesBothKinds) {
    TimerBehaviour* behaviourTimer = NewTimer();
    int behaviourCalls = 0, objectCalls = 0;
    behaviourTimer->StartTimer(0.05f, [&] { ++behaviourCalls; });
    SceneObjectTimer* objectTimer = SceneObjectTimer::CreateTimer("Frozen", 0.05f, [&] { ++objectCalls; });
    // Frames still run at scale 0 but add no time, so both timers keep their full 0.05 s and need
    // three frames once the scale is back at 1.
    Time::SetTimeScale(0.0f);
    Frames(50);
    EXPECT_EQ(behaviourCalls, 0);
    EXPECT_EQ(objectCalls, 0);
    EXPECT_TRUE(behaviourTimer->IsTicking());
    EXPECT_FLOAT_EQ(objectTimer->currentTime(), 0.05f);
    Time::SetTimeScale(1.0f);
    Frames(3);
    EXPECT_EQ(behaviourCalls, 1);
    EXPECT_EQ(objectCalls, 1);
}

TEST_F(Timers, CreateTimerNamesItsObjectAndRestartRunsItAgain) {
    int calls = 0;
    SceneObjectTimer* timer = SceneObjectTimer::CreateTimer("Hide", 2.0f, [&] { ++calls; });
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->gameObject()->name(), "Hide_Timer");
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("Hide_Timer"), timer->gameObject());
    Frames(98);  // 1.96 s
    EXPECT_EQ(calls, 0);
    // Brings the total to 2.02 s. Stopping one step short and one step past the 2 s keeps rounding
    // in the summed frame times from deciding the result.
    Frames(3);
    EXPECT_EQ(calls, 1);
    Frames(200);
    EXPECT_EQ(calls, 1) << "a spent timer stays idle";
    EXPECT_TRUE(timer->IsSpent());
    // Runs the same duration and callback again, so the frame counts below match those of the
    // first run.
    timer->Restart();
    Frames(98);
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_NE(SceneManager::GetActiveScene()->Find("Hide_Timer"), nullptr) << "the object stays in the scene";
}

TEST_F(Timers, RestartTimerKeepsTheExistingDurationAndCallback) {
    Ref<SceneObjectTimer> timer;
    int first = 0, second = 0;
    // The handle is empty, so this call creates the timer and stores it in the handle.
    SceneObjectTimer::RestartTimer(timer, "Pop", 0.1f, [&] { ++first; });
    ASSERT_TRUE(timer);
    // The delay takes about five frames; seven leave room for rounding.
    Frames(7);
    EXPECT_EQ(first, 1);

    // The handle still points at a timer, so the new duration and callback are ignored and the
    // first callback runs again after 0.1 s.
    SceneObjectTimer::RestartTimer(timer, "Pop", 5.0f, [&] { ++second; });
    EXPECT_FLOAT_EQ(timer->duration(), 0.1f);
    Frames(7);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(CountRootsNamed("Pop_Timer"), 1);

    // Once its object is gone the handle reads empty and a new timer is made.
    Object::DestroyImmediate(timer->gameObject());
    EXPECT_FALSE(timer);
    SceneObjectTimer::RestartTimer(timer, "Pop", 0.1f, [&] { ++second; });
    ASSERT_TRUE(timer);
    Frames(7);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 2);
}

TEST_F(Timers, SceneTimerLandingExactlyOnZeroFiresOnce) {
    // One or two frame lengths can be subtracted back to exactly 0, since doubling a float is
    // exact. The loop below proves this first, because the test is about a countdown that ends on
    // 0 instead of passing below it.
    for (int frames : {1, 2}) {
        const float duration = kFrame * static_cast<float>(frames);
        float left = duration;
        for (int i = 0; i < frames; ++i) left -= kFrame;
        ASSERT_EQ(left, 0.0f) << "the case must land exactly on 0";
        int calls = 0;
        SceneObjectTimer* timer = SceneObjectTimer::CreateTimer("Exact", duration, [&] { ++calls; });
        Frames(frames);
        EXPECT_EQ(calls, 1) << frames << " frames";
        Frames(5);
        EXPECT_EQ(calls, 1) << frames << " frames";
        EXPECT_TRUE(timer->IsSpent());
        Object::DestroyImmediate(timer->gameObject());
    }
}

TEST_F(Timers, SceneTimerCallbackMayRearmWithAnotherCallback) {
    int first = 0, second = 0;
    // Declared before the call so that the callback can refer to it. The callback first runs in a
    // later frame, when the pointer has been assigned.
    SceneObjectTimer* timer = nullptr;
    timer = SceneObjectTimer::CreateTimer("Chain", 0.05f, [&] {
        ++first;
        // Replaces the running callback while it runs.
        timer->StartTimer(0.05f, [&] { ++second; });
    });
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}
