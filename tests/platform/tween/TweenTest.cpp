#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Behaviour.h"
#include "tween/TweenFixture.h"

using namespace Pellmoor::Platform;

namespace {
class Holder : public Behaviour {
    PELLMOOR_OBJECT(Holder, Behaviour)
public:
    float value = 0;
};

float Yaw(Transform* t) { return t->eulerAngles().y; }
}  // namespace

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, MoveReachesItsTargetExactlyAtItsDuration) {
    Transform* t = NewTransform();
    int starts = 0, updates = 0, completes = 0, kills = 0;
    Tween tween = Tweens::Move(t, {10, -4, 2}, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnStart([&] { ++starts; })
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
    Frames(1);  // zero step: the tween starts at its start value
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(t->position(), Vector3(0, 0, 0));
    Frames(25);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-5f);
    Frames(24);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_LT(t->position().x, 10.0f);
    Frames(1);  // 50 steps of 0.02 s
    EXPECT_EQ(t->position().x, 10.0f);
    EXPECT_EQ(t->position().y, -4.0f);
    EXPECT_EQ(t->position().z, 2.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 51);
    EXPECT_FALSE(tween.IsActive());
    Frames(5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, AxisAndLocalTweensLeaveTheOtherComponents) {
    Transform* parent = NewTransform("P");
    parent->SetPosition({100, 0, 0});
    Transform* t = NewTransform();
    t->SetParent(parent, false);
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalScale({1, 1, 1});
    Tweens::LocalMoveY(t, 5, 0.1f);
    Tweens::ScaleZ(t, 3, 0.1f);
    Frames(7);
    EXPECT_EQ(t->localPosition(), Vector3(1, 5, 3));
    EXPECT_EQ(t->position(), Vector3(101, 5, 3));
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 3));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Transform* t = NewTransform();
    Tweens::MoveX(t, 1, 1.0f);
    Frames(26);
    EXPECT_NEAR(t->position().x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        float at;        // seconds played
        float expected;  // x of a 0 -> 1 linear move of 0.4 s per cycle
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 0.6f, 0.5f},      {LoopType::Restart, 3, 1.2f, 1.0f},
        {LoopType::Yoyo, 2, 0.4f, 1.0f},         {LoopType::Yoyo, 2, 0.48f, 0.8f},
        {LoopType::Yoyo, 2, 0.8f, 0.0f},  // came back
        {LoopType::Yoyo, 3, 1.2f, 1.0f},
        {LoopType::Incremental, 3, 0.6f, 1.5f},  {LoopType::Incremental, 3, 1.2f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " loops " + std::to_string(c.loops) + " at " +
                     std::to_string(c.at));
        Transform* t = NewTransform();
        int steps = 0;
        Tween tween = Tweens::MoveX(t, 1, 0.4f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnStepComplete([&] { ++steps; });
        // Driven by hand in 0.02 s steps, like frames of the virtual clock.
        int frames = static_cast<int>(c.at / 0.02f + 0.5f);
        for (int i = 0; i < frames; ++i) Tweens::Update(0.02f, 0.02f);
        EXPECT_NEAR(t->position().x, c.expected, 1e-4f);
        EXPECT_EQ(tween.IsActive(), c.at < 0.4f * static_cast<float>(c.loops) - 1e-4f);
        EXPECT_EQ(steps, static_cast<int>(c.at / 0.4f + 1e-4f));
        tween.Kill();
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCompleteEndsTheCycle) {
    Transform* t = NewTransform();
    int completes = 0;
    Tween tween = Tweens::MoveX(t, 2, 0.2f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completes;
    });
    Frames(1 + 50);  // 5 cycles
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(std::isinf(tween.Duration()));
    Frames(5);  // half way back through cycle 6 (backwards)
    EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
    tween.Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(t->position().x, 0.0f, 1e-5f);  // the end of a backwards cycle
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DelayHoldsTheStartAndRunsOnce) {
    Transform* t = NewTransform();
    int starts = 0;
    Tweens::MoveX(t, 1, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f).SetLoops(2).OnStart([&] { ++starts; });
    Frames(1 + 5);
    EXPECT_EQ(starts, 1);  // delay ran out on this frame
    EXPECT_NEAR(t->position().x, 0.0f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    Frames(10);  // second loop starts without another delay
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, RelativeAndFrom) {
    Transform* a = NewTransform("A");
    a->SetPosition({5, 0, 0});
    Tweens::Move(a, {1, 1, 0}, 0.1f).SetRelative();
    Transform* b = NewTransform("B");
    b->SetPosition({5, 0, 0});
    Tweens::Move(b, {0, 0, 0}, 0.1f).From();
    EXPECT_EQ(b->position(), Vector3(0, 0, 0));  // applied at once
    Transform* c = NewTransform("C");
    c->SetLocalScale({2, 2, 2});
    Tweens::Scale(c, 1.0f, 0.1f).From(Vector3(4, 4, 4));
    EXPECT_EQ(c->localScale(), Vector3(4, 4, 4));
    Frames(1 + 5);
    EXPECT_EQ(a->position(), Vector3(6, 1, 0));
    EXPECT_EQ(b->position(), Vector3(5, 0, 0));
    EXPECT_EQ(c->localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, RotateFastTakesTheShortWay) {
    Transform* t = NewTransform();
    t->SetRotation(Quaternion::Euler(0, 350, 0));
    Tweens::Rotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    float turned = 0, last = Yaw(t);
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        turned += Mathf::DeltaAngle(last, Yaw(t));
        last = Yaw(t);
        if (i == 4) {
            EXPECT_NEAR(Yaw(t), 352.0f, 0.01f);  // a tenth: +2 degrees
        }
    }
    EXPECT_NEAR(turned, 20.0f, 0.01f);
    EXPECT_NEAR(Yaw(t), 10.0f, 0.01f);
}

TEST_F(TweenTest, RotateBeyond360MakesFullTurns) {
    Transform* t = NewTransform();
    Tweens::LocalRotate(t, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(1);
    float turned = 0, last = Yaw(t);
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        turned += Mathf::DeltaAngle(last, Yaw(t));
        last = Yaw(t);
        if (i == 4) {
            EXPECT_NEAR(Yaw(t), 72.0f, 0.01f);  // a tenth of two turns
        }
    }
    EXPECT_NEAR(turned, 720.0f, 0.01f);
    // Without full turns allowed the same target is no turn at all.
    Transform* u = NewTransform("U");
    Tweens::LocalRotate(u, {0, 720, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(26);
    EXPECT_NEAR(Quaternion::Angle(u->localRotation(), Quaternion::identity()), 0.0f, 0.01f);
}

TEST_F(TweenTest, RotateAxisAddTurnsAboutWorldOrOwnAxes) {
    // Tipped 90 degrees about Z, the object's own up is the world's -X.
    Transform* world = NewTransform("W");
    world->SetRotation(Quaternion::Euler(0, 0, 90));
    Tweens::Rotate(world, {0, 90, 0}, 0.1f, RotateMode::WorldAxisAdd);
    Transform* local = NewTransform("L");
    local->SetRotation(Quaternion::Euler(0, 0, 90));
    Tweens::Rotate(local, {0, 90, 0}, 0.1f, RotateMode::LocalAxisAdd);
    Frames(1 + 5);
    EXPECT_EQ(world->rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(local->rotation(), Quaternion::Euler(0, 0, 90) * Quaternion::Euler(0, 90, 0));
}

TEST_F(TweenTest, KillByTargetStopsWithoutCompleting) {
    Transform* t = NewTransform();
    Transform* other = NewTransform("Other");
    int completes = 0, kills = 0;
    Tweens::MoveX(t, 1, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Tweens::ScaleX(t, 3, 1.0f);
    Tween untouched = Tweens::MoveX(other, 1, 1.0f);
    Frames(10);
    float x = t->position().x;
    EXPECT_TRUE(Tweens::IsTweening(t));
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_FALSE(Tweens::IsTweening(t));
    Frames(10);
    EXPECT_EQ(t->position().x, x);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(untouched.IsPlaying());
}

TEST_F(TweenTest, CompleteByTargetJumpsToTheEnd) {
    Transform* t = NewTransform();
    int completes = 0;
    Tweens::MoveX(t, 4, 1.0f).SetLoops(3, LoopType::Incremental).OnComplete([&] { ++completes; });
    Frames(5);
    EXPECT_EQ(Tweens::Complete(t), 1);
    EXPECT_EQ(t->position().x, 12.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tweens::IsTweening(t));
    // Kill with complete also lands on the end.
    Tweens::MoveX(t, 20, 1.0f).OnComplete([&] { ++completes; });
    Frames(3);
    Tweens::Kill(t, true);
    EXPECT_EQ(t->position().x, 20.0f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenSilently) {
    Transform* t = NewTransform();
    int completes = 0, kills = 0;
    Tween move = Tweens::MoveX(t, 1, 0.5f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    // A value tween writing into a component: the setter must never run on
    // a destroyed object (the sanitizer build would catch it).
    auto* holder = GameObject::Create("H")->AddComponent<Holder>();
    Tween value = Tweens::To([holder] { return holder->value; }, [holder](float v) { holder->value = v; }, 1, 0.5f)
                      .SetTarget(holder);
    Frames(3);
    LogCapture capture;
    Object::Destroy(t->gameObject());
    Object::Destroy(holder->gameObject());
    Frames(30);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(capture.ErrorCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    Transform* scaled = NewTransform("S");
    Transform* unscaled = NewTransform("U");
    Tweens::MoveX(scaled, 1, 0.5f).SetEase(Ease::Linear);
    Tweens::MoveX(unscaled, 1, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Frames(1);
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(scaled->position().x, 0.0f);
    EXPECT_NEAR(unscaled->position().x, 0.4f, 1e-4f);
    Time::SetTimeScale(0.5f);
    Frames(10);
    EXPECT_NEAR(scaled->position().x, 0.2f, 1e-4f);
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, HandlesOfDeadTweensDoNothingEvenAfterReuse) {
    Transform* t = NewTransform();
    Tween first = Tweens::MoveX(t, 1, 0.1f);
    first.Kill();
    EXPECT_FALSE(first.IsActive());
    // The next tween takes the freed record.
    Tween second = Tweens::MoveY(t, 1, 0.1f);
    EXPECT_EQ(second.index(), first.index());
    first.Kill();
    first.Pause();
    first.SetLoops(5).OnComplete([] { FAIL() << "a dead handle set a callback"; });
    EXPECT_TRUE(second.IsPlaying());
    Frames(10);
    EXPECT_EQ(t->position(), Vector3(0, 1, 0));
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill();
}

TEST_F(TweenTest, PauseRestartAndAutoKill) {
    Transform* t = NewTransform();
    int completes = 0;
    Tween tween = Tweens::MoveX(t, 1, 0.2f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
    Frames(6);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    Frames(10);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    tween.Play();
    Frames(10);
    EXPECT_EQ(t->position().x, 1.0f);
    EXPECT_TRUE(tween.IsActive());  // kept at its end
    EXPECT_TRUE(tween.IsComplete());
    tween.Restart();
    EXPECT_EQ(t->position().x, 0.0f);
    Frames(10);
    EXPECT_EQ(t->position().x, 1.0f);
    EXPECT_EQ(completes, 2);
    tween.Kill();
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    Transform* t = NewTransform();
    int chained = 0;
    // OnComplete starts the next tween on the same target.
    Tweens::MoveX(t, 1, 0.1f).OnComplete([&, t] {
        Tweens::MoveX(t, 2, 0.1f).OnComplete([&] { ++chained; });
    });
    // OnUpdate kills its own tween (and others) mid-update.
    Transform* u = NewTransform("U");
    Tween selfKiller;
    selfKiller = Tweens::MoveX(u, 1, 1.0f).OnUpdate([&] {
        if (selfKiller.Elapsed() > 0.1f) {
            selfKiller.Kill();
            Tweens::KillAll();
        }
    });
    Frames(10);
    EXPECT_FALSE(selfKiller.IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 0);
    Tweens::MoveX(t, 1, 0.1f).OnComplete([&, t] { Tweens::MoveX(t, 2, 0.1f).OnComplete([&] { ++chained; }); });
    Frames(20);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(t->position().x, 2.0f);
}

TEST_F(TweenTest, ValueTweens) {
    float f = 0;
    int i = 0;
    Color c = Color::black();
    Color faded = Color::white();
    Vector3 v;
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 10, 0.1f).SetEase(Ease::Linear);
    Tweens::ToInt([&] { return i; }, [&](int x) { i = x; }, 5, 0.1f).SetEase(Ease::Linear);
    Tweens::ToColor([&] { return c; }, [&](const Color& x) { c = x; }, Color(1, 0.5f, 0, 0), 0.1f)
        .SetEase(Ease::Linear);
    Tweens::ToAlpha([&] { return faded; }, [&](const Color& x) { faded = x; }, 0, 0.1f).SetEase(Ease::Linear);
    Tweens::ToVector3([&] { return v; }, [&](const Vector3& x) { v = x; }, {2, 4, 6}, 0.1f).SetEase(Ease::Linear);
    Frames(1 + 2);  // 0.04 s of 0.1
    EXPECT_NEAR(f, 4.0f, 1e-4f);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(c, Color(0.4f, 0.2f, 0, 0.6f));
    EXPECT_EQ(faded, Color(1, 1, 1, 0.6f));
    EXPECT_EQ(v, Vector3(0.8f, 1.6f, 2.4f));
    Frames(1);  // 0.06 s: 3.0 rounds to 3
    EXPECT_EQ(i, 3);
    Frames(5);
    EXPECT_EQ(f, 10.0f);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(faded.a, 0.0f);
    float seen = -1;
    Tweens::Float(2, 4, 0.1f, [&](float x) { seen = x; }).SetEase(Ease::Linear);
    Frames(4);  // made between frames: its first update already moves 0.02 s
    EXPECT_NEAR(seen, 3.6f, 1e-4f);
}

TEST_F(TweenTest, PunchAndShakeEndWhereTheyStarted) {
    Transform* t = NewTransform();
    t->SetLocalScale({1, 1, 1});
    t->SetLocalPosition({3, 0, 0});
    float biggest = 0;
    Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
        biggest = std::max(biggest, t->localScale().x);
    });
    Random::InitState(7);
    Tweens::ShakePosition(t, 0.5f, 1.0f);
    std::vector<Vector3> path;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        path.push_back(t->localPosition());
    }
    EXPECT_GT(biggest, 1.4f);
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(t->localPosition(), Vector3(3, 0, 0));
    // Seeded from the engine's generator: the same seed shakes the same way.
    Transform* u = NewTransform("U");
    u->SetLocalPosition({3, 0, 0});
    Random::InitState(7);
    Tweens::ShakePosition(u, 0.5f, 1.0f);
    bool moved = false;
    for (int i = 0; i + 1 < 30; ++i) {
        Frames(1);  // made between frames, so one step ahead of the first run
        EXPECT_EQ(u->localPosition(), path[static_cast<size_t>(i) + 1]);
        moved = moved || u->localPosition() != Vector3(3, 0, 0);
    }
    EXPECT_TRUE(moved);
}

TEST_F(TweenTest, IdsAndDelayedCalls) {
    Transform* t = NewTransform();
    Tweens::MoveX(t, 1, 1.0f).SetId(7);
    Tweens::MoveY(t, 1, 1.0f).SetId("bounce");
    Tweens::MoveZ(t, 1, 1.0f).SetId(8);
    int called = 0;
    Tweens::DelayedCall(0.1f, [&] { ++called; });
    Frames(5);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_EQ(Tweens::CompleteById("bounce"), 1);
    EXPECT_EQ(t->position().y, 1.0f);
    Frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Tweens::TotalActive(), 1);
}

TEST_F(TweenTest, BadInputIsLoggedAndHarmless) {
    LogCapture capture;
    Tween none = Tweens::Move(nullptr, {1, 1, 1}, 1.0f);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(capture.ContainsError("Move needs a transform"));
    Transform* t = NewTransform();
    Tween nan = Tweens::MoveX(t, 1, std::nanf("")).SetDelay(-1).SetEase(Ease::OutBack, std::nanf(""));
    Frames(2);
    EXPECT_EQ(t->position().x, 1.0f);  // a zero-length tween ends at once
    EXPECT_FALSE(nan.IsActive());
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, HoldsFiveHundredTweensAndAHundredAndTwentyFiveSequences) {
    EXPECT_GE(Tweens::tweenCapacity(), 500);
    EXPECT_GE(Tweens::sequenceCapacity(), 125);
    std::vector<Transform*> ts;
    int completes = 0;
    for (int i = 0; i < 500; ++i) {
        ts.push_back(NewTransform());
        Tweens::MoveX(ts.back(), static_cast<float>(i), 0.2f).OnComplete([&] { ++completes; });
    }
    int sequences = 0;
    for (int i = 0; i < 125; ++i) {
        Sequence s = Tweens::NewSequence();
        s.AppendInterval(0.1f).AppendCallback([&] { ++sequences; });
    }
    EXPECT_EQ(Tweens::TotalActive(), 625);
    Frames(1 + 10);
    EXPECT_EQ(completes, 500);
    EXPECT_EQ(sequences, 125);
    EXPECT_EQ(ts[321]->position().x, 321.0f);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}
