/*
 * Checks components that tween a transform's position, rotation or scale, and a controller that
 * starts several of them together, by stepping frames and reading the transform. Objects are built
 * inactive, given their fields and then activated; the first frame starts the run and each later
 * one advances it by 0.02 s. The running tweens are shared state, queried by transform or in
 * total. A new run completes the tweens already on its transform unless it is told not to.
 */
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/Tweens.h"
#include "world/DoAnimationController.h"
#include "world/DoMoveAnimation.h"
#include "world/DoRotateAnimation.h"
#include "world/DoScaleAnimation.h"
#include "world/TweenMoveAnimation.h"
#include "world/TweenScaleAnimation.h"
#include "world/WorldModule.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// One frame is 0.02 s; a 1 s linear tween lands on its 50th frame.
class DoAnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TweenModule::Install(true);
        WorldModule::Register();
    }

    // An inactive object, so that fields can be set before anything wakes.
    GameObject* Object() {
        GameObject* go = GameObject::Create("Animated");
        go->SetActive(false);
        return go;
    }

    // Fits only components that share these field names; TweenScaleAnimation and
    // TweenMoveAnimation name theirs differently and are filled in by hand. The start flags keep
    // their defaults, with which a component runs once its object is activated.
    template <class T>
    T* Add(GameObject* go, Vector3 from, Vector3 to, int loops, LoopType loopType = LoopType::Restart) {
        T* a = go->AddComponent<T>();
        a->startValue = from;
        a->targetValue = to;
        a->duration = 1.0f;
        a->easeType = Ease::Linear;
        a->loops = loops;
        a->loopType = loopType;
        return a;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(DoAnimationTest, EachKindStartsAtItsStartValueAndEndsOnItsTarget) {
    GameObject* mover = Object();
    Add<DoMoveAnimation>(mover, {0, 0, 0}, {4, 2, 0}, 1);
    GameObject* turner = Object();
    Add<DoRotateAnimation>(turner, {0, 0, 0}, {0, 90, 0}, 1);
    GameObject* scaler = Object();
    Add<DoScaleAnimation>(scaler, {0, 0, 0}, {2, 2, 2}, 1);
    mover->SetActive(true);
    turner->SetActive(true);
    scaler->SetActive(true);

    Frames(26);  // the start frame, then 25 steps: halfway
    ExpectNear(mover->transform()->localPosition(), {2, 1, 0});
    EXPECT_NEAR(Quaternion::Angle(turner->transform()->localRotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.5f);
    ExpectNear(scaler->transform()->localScale(), {1, 1, 1});

    // 66 frames in all go well past the end at frame 51, so this also shows that the target holds
    // and the finished tween is gone.
    Frames(40);
    ExpectNear(mover->transform()->localPosition(), {4, 2, 0});
    EXPECT_NEAR(Quaternion::Angle(turner->transform()->localRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 1e-2f);
    ExpectNear(scaler->transform()->localScale(), {2, 2, 2});
    EXPECT_FALSE(Tweens::IsTweening(mover->transform()));
}

TEST_F(DoAnimationTest, StartDelayHoldsTheStartValue) {
    GameObject* go = Object();
    Add<DoMoveAnimation>(go, {1, 0, 0}, {3, 0, 0}, 1)->startDelay = 0.5f;
    go->SetActive(true);
    // 20 frames are 0.4 s, still inside the 0.5 s delay. The 60 after them bring the total to
    // about 1.6 s, past the 1.5 s that delay and move need together.
    Frames(20);
    ExpectNear(go->transform()->localPosition(), {1, 0, 0});
    Frames(60);
    ExpectNear(go->transform()->localPosition(), {3, 0, 0});
}

TEST_F(DoAnimationTest, LoopTypesRepeatAsTheyShould) {
    struct Case {
        LoopType type;
        float xAfterOneAndAQuarterCycles;
    };
    // A quarter into the second cycle over a distance of 2, Restart is at 0.5 again, Yoyo is on
    // its way back at 2 - 0.5 = 1.5, and Incremental goes on from the first target to 2 + 0.5 =
    // 2.5.
    for (const Case& c : {Case{LoopType::Restart, 0.5f}, Case{LoopType::Yoyo, 1.5f}, Case{LoopType::Incremental, 2.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject* go = Object();
        Add<DoMoveAnimation>(go, {0, 0, 0}, {2, 0, 0}, -1, c.type);
        go->SetActive(true);
        // 62 steps make 1.24 cycles and not 1.25, which puts x off by 0.02; the tolerance of 0.1
        // covers it.
        Frames(63);  // the start frame, then about 1.25 cycles
        EXPECT_NEAR(go->transform()->localPosition().x, c.xAfterOneAndAQuarterCycles, 0.1f);
        EXPECT_TRUE(Tweens::IsTweening(go->transform()));  // endless
        Object::DestroyImmediate(go);
    }
}

TEST_F(DoAnimationTest, StartFlagsChooseWhenItRuns) {
    struct Case {
        bool onStart, onEnable;
        int startsAfterReEnable;  // tweens alive after disable + enable
        bool runsAtFirst;
    };
    // A start flag works once in the component's life, so enabling it again brings nothing back;
    // the enable flag starts a new run each time.
    for (const Case& c : {Case{true, false, 0, true}, Case{false, true, 1, true}, Case{false, false, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.onStart << c.onEnable);
        GameObject* go = Object();
        auto* a = Add<DoMoveAnimation>(go, {0, 0, 0}, {5, 0, 0}, -1);
        a->animateOnStart = c.onStart;
        a->animateOnEnable = c.onEnable;
        go->SetActive(true);
        Frames(2);
        EXPECT_EQ(Tweens::IsTweening(go->transform()), c.runsAtFirst);
        a->SetEnabled(false);  // kills the transform's tweens
        EXPECT_FALSE(Tweens::IsTweening(go->transform()));
        a->SetEnabled(true);
        Frames(1);
        EXPECT_EQ(Tweens::IsTweening(go->transform()) ? 1 : 0, c.startsAfterReEnable);
        // The tween loops without end, so the object is destroyed before the next case builds its
        // own.
        Object::DestroyImmediate(go);
    }
}

TEST_F(DoAnimationTest, RestartJumpsThePreviousRunToItsEndFirst) {
    GameObject* go = Object();
    GameObject* other = GameObject::Create("Other");
    auto* a = Add<DoMoveAnimation>(go, {0, 0, 0}, {4, 0, 0}, 1);
    go->SetActive(true);
    Frames(10);
    // A scale tween that the restart must complete as well (same transform).
    Tweens::Scale(go->transform(), 3.0f, 10.0f);
    Tweens::Scale(other->transform(), 3.0f, 10.0f);
    // No frame runs before the checks below, so the call itself must finish the scale at 3 and
    // then write the move's start value. Completion goes by transform, which is why the other
    // object's tween survives.
    a->StartAnimation();
    ExpectNear(go->transform()->localScale(), {3, 3, 3});
    ExpectNear(go->transform()->localPosition(), {0, 0, 0});  // the start value again
    EXPECT_TRUE(Tweens::IsTweening(other->transform()));
    a->StartAnimation(false);  // no completion: the running move is replaced alongside
    EXPECT_TRUE(Tweens::IsTweening(go->transform()));
}

TEST_F(DoAnimationTest, ControllerStartsEveryAnimationAndCompletesOnlyBeforeTheFirst) {
    GameObject* go = Object();
    auto* controller = go->AddComponent<DoAnimationController>();
    controller->animateOnStart = true;
    // Three moves of one transform: each later start would complete the
    // earlier tweens if it completed.
    for (int i = 0; i < 3; ++i) {
        auto* a = Add<DoMoveAnimation>(go, {0, 0, 0}, {2, 0, 0}, 1);
        // Only the controller may start these; otherwise each would also start by itself and
        // complete the moves before it.
        a->animateOnStart = false;
        // Durations of 1, 2 and 3 s keep the ends apart, so that after 61 frames just the first
        // move is over.
        a->duration = 1.0f + static_cast<float>(i);
    }
    go->SetActive(true);
    Frames(1);
    // Had the second and third starts completed what was running, a single tween would be left
    // here.
    EXPECT_EQ(Tweens::TotalPlaying(), 3);
    Frames(60);  // the first has ended, the other two still play
    EXPECT_EQ(Tweens::TotalPlaying(), 2);
    // A second Animate completes the running ones first, then starts three.
    controller->Animate();
    Frames(1);
    EXPECT_EQ(Tweens::TotalPlaying(), 3);
}

TEST_F(DoAnimationTest, TweenScaleAndMoveRunFromStartToTargetAndStopWhenDisabled) {
    GameObject* go = Object();
    auto* scale = go->AddComponent<TweenScaleAnimation>();
    scale->startScale = {1, 1, 1};
    scale->targetScale = {1.5f, 1.5f, 1.5f};
    // The duration is left at its default, which the frame counts below take to be 1 s.
    scale->easeType = Ease::Linear;
    // Each yoyo pass counts as one loop, so 2 loops go out and back once and end on the start
    // scale.
    scale->loops = 2;
    scale->loopType = LoopType::Yoyo;
    GameObject* go2 = Object();
    auto* move = go2->AddComponent<TweenMoveAnimation>();
    move->startPos = {0, 0, 0};
    move->targetPos = {0, 10, 0};
    move->easeType = Ease::Linear;
    move->loops = 1;
    go->SetActive(true);
    go2->SetActive(true);
    Frames(51);  // the start frame, then one cycle
    ExpectNear(go->transform()->localScale(), {1.5f, 1.5f, 1.5f});
    ExpectNear(go2->transform()->localPosition(), {0, 10, 0});
    Frames(50);
    ExpectNear(go->transform()->localScale(), {1, 1, 1});  // yoyo came back
    EXPECT_FALSE(Tweens::IsTweening(go->transform()));

    // Endless runs cannot finish by themselves, so a total of 0 at the end must come from the
    // stopping. One is stopped through its object and the other through its component.
    move->loops = -1;
    move->StartAnimation();
    scale->loops = -1;
    scale->StartAnimation();
    Frames(5);
    go->SetActive(false);
    move->SetEnabled(false);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

}  // namespace
