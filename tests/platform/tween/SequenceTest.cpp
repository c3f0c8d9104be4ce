#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tween/TweenFixture.h"

using namespace Pellmoor::Platform;

class SequenceTest : public TweenFixture {
protected:
    std::vector<std::string> log;
    TweenCallback Note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
    using Log = std::vector<std::string>;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksInTimeOrder) {
    Transform* a = NewTransform();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(a, 1, 0.2f).SetEase(Ease::Linear).OnComplete(Note("moveA")))
        .Join(Tweens::Scale(a, 2.0f, 0.1f).SetEase(Ease::Linear).OnComplete(Note("scale")))
        .AppendInterval(0.1f)
        .AppendCallback(Note("callback"))
        .Append(Tweens::LocalMoveX(a, 3, 0.2f).SetEase(Ease::Linear).OnComplete(Note("moveB")))
        .OnStart(Note("start"))
        .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Frames(1);
    EXPECT_EQ(log, Log({"start"}));
    Frames(5);  // 0.1 s
    EXPECT_EQ(a->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(log, Log({"start", "scale"}));
    Frames(5);  // 0.2 s
    EXPECT_EQ(a->localPosition().x, 1.0f);
    Frames(4);  // 0.28 s: inside the interval
    EXPECT_EQ(log, Log({"start", "scale", "moveA"}));
    Frames(1);  // 0.3 s
    EXPECT_EQ(log, Log({"start", "scale", "moveA", "callback"}));
    Frames(5);  // 0.4 s: the second move started from where the first ended
    EXPECT_NEAR(a->localPosition().x, 2.0f, 1e-4f);
    Frames(5);
    EXPECT_EQ(a->localPosition().x, 3.0f);
    EXPECT_EQ(log, Log({"start", "scale", "moveA", "callback", "moveB", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InsertPrependAndNestedDelays) {
    Transform* a = NewTransform();
    Sequence s = Tweens::NewSequence();
    s.Insert(0.3f, Tweens::LocalMoveY(a, 1, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(a, 1, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f))  // from 0.5 to 0.7
        .PrependInterval(0.2f)
        .InsertCallback(0.0f, Note("zero"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.9f);
    Frames(1);
    EXPECT_EQ(log, Log({"zero"}));
    Frames(25);  // 0.5 s: y done (0.5..0.6 after the prepended interval)
    EXPECT_NEAR(a->localPosition().y, 0.0f, 1e-4f);
    Frames(5);
    EXPECT_EQ(a->localPosition().y, 1.0f);
    EXPECT_EQ(a->localPosition().x, 0.0f);
    Frames(10);  // 0.8 s
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(a->localPosition().x, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindAndYoyoLoopsPlayBack) {
    Transform* a = NewTransform("A");
    int zeros = 0;
    Sequence restart = Tweens::NewSequence();
    restart.Append(Tweens::LocalMoveX(a, 1, 0.2f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(a, 2, 0.2f).SetEase(Ease::Linear))
        .PrependCallback([&] { ++zeros; })
        .SetLoops(2);
    Transform* b = NewTransform("B");
    int passes = 0;
    Sequence yoyo = Tweens::NewSequence();
    yoyo.Append(Tweens::LocalMoveX(b, 1, 0.2f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(b, 2, 0.2f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { ++passes; })
        .SetLoops(2, LoopType::Yoyo);
    Frames(1 + 25);  // 0.5 s: second cycle, 0.1 s in
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(zeros, 2);
    EXPECT_NEAR(b->localPosition().x, 1.5f, 1e-4f);  // on the way back
    EXPECT_EQ(passes, 1);
    Frames(5);  // 0.6 s: back past 0.3 on the timeline
    EXPECT_EQ(passes, 2);
    EXPECT_NEAR(b->localPosition().x, 1.0f, 1e-4f);
    Frames(10);
    EXPECT_EQ(a->localPosition().x, 2.0f);
    EXPECT_EQ(b->localPosition().x, 0.0f);
    EXPECT_EQ(passes, 2);
    EXPECT_FALSE(restart.IsActive());
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(SequenceTest, EaseAppliesToTheWholeTimeline) {
    Transform* a = NewTransform();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(a, 1, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(a, 2, 0.5f).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    Frames(1 + 25);  // half way: InQuad(0.5) = 0.25 of the timeline
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-4f);
    Frames(25);
    EXPECT_EQ(a->localPosition().x, 2.0f);
}

TEST_F(SequenceTest, NestedTweensFollowTheirSequenceOnly) {
    Transform* a = NewTransform();
    Tween nested = Tweens::LocalMoveX(a, 1, 0.2f);
    Sequence s = Tweens::NewSequence();
    s.Append(nested).SetDelay(1.0f);
    EXPECT_TRUE(nested.IsNested());
    EXPECT_EQ(Tweens::TotalActive(), 1);  // only the sequence is on the update list
    Frames(20);
    EXPECT_EQ(a->localPosition().x, 0.0f);  // waits with the sequence
    {
        LogCapture capture;
        nested.Kill();
        nested.Complete();
        EXPECT_TRUE(capture.ContainsError("inside a sequence"));
    }
    EXPECT_TRUE(nested.IsActive());
    int kills = 0;
    nested.OnKill([&] { ++kills; });
    s.Kill();
    EXPECT_FALSE(nested.IsActive());
    EXPECT_EQ(kills, 1);
}

TEST_F(SequenceTest, CompleteJumpsToTheEndAndFiresInnerCallbacksOnlyWhenAsked) {
    for (bool withCallbacks : {false, true}) {
        SCOPED_TRACE(withCallbacks);
        log.clear();
        Transform* a = NewTransform();
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::LocalMoveX(a, 1, 0.2f).OnComplete(Note("inner")))
            .AppendCallback(Note("callback"))
            .Append(Tweens::LocalMoveY(a, 1, 0.2f))
            .OnComplete(Note("done"));
        Frames(2);
        s.Complete(withCallbacks);
        EXPECT_EQ(a->localPosition(), Vector3(1, 1, 0));
        EXPECT_EQ(log, withCallbacks ? Log({"inner", "callback", "done"}) : Log({"done"}));
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, ControlByTargetAndDestroyedTargets) {
    Transform* owner = NewTransform("Owner");
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(a, 1, 0.2f).SetEase(Ease::Linear))
        .Join(Tweens::LocalMoveX(b, 1, 0.4f).SetEase(Ease::Linear))
        .SetTarget(owner);
    EXPECT_TRUE(Tweens::IsTweening(owner));
    EXPECT_FALSE(Tweens::IsTweening(a));  // nested tweens follow the sequence
    Frames(3);
    Object::Destroy(a->gameObject());  // one nested target goes away: the rest plays on
    Frames(10);
    EXPECT_NEAR(b->localPosition().x, 0.6f, 1e-4f);
    EXPECT_EQ(Tweens::Kill(owner), 1);
    EXPECT_FALSE(s.IsActive());
    // A sequence whose own target is destroyed dies with it.
    Transform* c = NewTransform("C");
    Sequence t = Tweens::NewSequence();
    t.Append(Tweens::LocalMoveX(c, 1, 1.0f)).SetTarget(c);
    Frames(2);
    Object::Destroy(c->gameObject());
    Frames(2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(SequenceTest, InvalidBuildsAreRefusedWithAnError) {
    Transform* a = NewTransform();
    Tween tween = Tweens::LocalMoveX(a, 1, 0.2f);
    Sequence s = Tweens::NewSequence();
    Sequence other = Tweens::NewSequence();
    LogCapture capture;
    s.Append(tween);
    other.Append(tween);
    EXPECT_TRUE(capture.ContainsError("already in a sequence"));
    s.Append(s);
    EXPECT_TRUE(capture.ContainsError("cannot contain itself"));
    other.Append(s).Join(Tweens::LocalMoveY(a, 1, 0.1f));
    s.Append(other);
    EXPECT_TRUE(capture.ContainsError("one of its own parents"));
    Tween endless = Tweens::LocalMoveZ(a, 1, 0.1f).SetLoops(-1);
    other.Append(endless);
    EXPECT_TRUE(capture.ContainsError("cannot loop for ever"));
    EXPECT_FLOAT_EQ(other.Duration(), 0.3f);
    Frames(2);
    other.Append(Tweens::LocalMoveZ(a, 1, 0.1f));
    EXPECT_TRUE(capture.ContainsError("already started"));
    EXPECT_EQ(Tweens::TotalActive(), 2);  // the refused tween plays on its own
    Frames(20);
    EXPECT_EQ(a->localPosition(), Vector3(1, 1, 1));
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(SequenceTest, NestedSequences) {
    Transform* a = NewTransform();
    Sequence inner = Tweens::NewSequence();
    inner.Append(Tweens::LocalMoveX(a, 1, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(a, 0, 0.1f).SetEase(Ease::Linear))
        .SetLoops(2);
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(0.1f).Append(inner).AppendCallback(Note("end"));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.5f);
    Frames(1 + 5 + 5);  // 0.2 s: top of the first inner cycle
    EXPECT_NEAR(a->localPosition().x, 1.0f, 1e-4f);
    Frames(10);  // 0.4 s: top of the second
    EXPECT_NEAR(a->localPosition().x, 1.0f, 1e-4f);
    Frames(5);
    EXPECT_EQ(a->localPosition().x, 0.0f);
    EXPECT_EQ(log, Log({"end"}));
}
