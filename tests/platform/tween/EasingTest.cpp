#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/AnimationCurve.h"
#include "platform/tween/Easing.h"

using namespace Pellmoor::Platform;

namespace {
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,      Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,     Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint, Ease::InExpo,      Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,  Ease::InElastic,   Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,    Ease::InOutBack,  Ease::InBounce,    Ease::OutBounce,
    Ease::InOutBounce,
};

std::string Name(Ease e) { return PellmoorEnumInfo(static_cast<Ease*>(nullptr))->NameOf(static_cast<int>(e)); }
}  // namespace

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOneWithoutAJump) {
    for (Ease e : kAll) {
        SCOPED_TRACE(Name(e));
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        // Close to the ends the formula itself must already be close, so the
        // exact ends are not a clamp hiding a wrong constant.
        EXPECT_NEAR(Easing::Evaluate(e, 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f - 1e-5f), 1.0f, 0.01f);
        // Out of range and NaN clamp.
        EXPECT_EQ(Easing::Evaluate(e, -3.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 7.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(e, std::nanf("")), 0.0f);
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::Unset, 0.5f, 0.75f},  // the default ease is OutQuad
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Easing, OutIsTheMirrorOfInAndInOutPassesTheMiddle) {
    struct Family {
        Ease in, out, inOut;
        bool halfSpeedIn;  // InOut's first half is In at double speed (Elastic and Back reshape it)
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    // With an amplitude of 1 the Elastic shapes mirror exactly (larger
    // amplitudes shift the phase); Back mirrors for any overshoot.
    const float a = 1.0f;
    for (const Family& f : families) {
        SCOPED_TRACE(Name(f.in));
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            EXPECT_NEAR(Easing::Evaluate(f.out, t, a), 1.0f - Easing::Evaluate(f.in, 1.0f - t, a), 2e-5f) << "t=" << t;
            // InOut is point-symmetric about the middle.
            EXPECT_NEAR(Easing::Evaluate(f.inOut, t, a), 1.0f - Easing::Evaluate(f.inOut, 1.0f - t, a), 2e-5f)
                << "t=" << t;
        }
        EXPECT_NEAR(Easing::Evaluate(f.inOut, 0.5f, a), 0.5f, 1e-5f);
        if (f.halfSpeedIn) {
            EXPECT_NEAR(Easing::Evaluate(f.inOut, 0.2f), 0.5f * Easing::Evaluate(f.in, 0.4f), 2e-5f);
        }
    }
}

TEST(Easing, BackOvershootIsAdjustable) {
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);  // no overshoot: a cubic
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.5f, 3.0f), Easing::Evaluate(Ease::InBack, 0.5f));
}

TEST(Easing, CustomCurveIsReadOverNormalisedTime) {
    AnimationCurve curve({Keyframe(0, 0, 0, 0), Keyframe(0.5f, 1, 0, 0), Keyframe(1, 0, 0, 0)});
    EXPECT_NEAR(Easing::Evaluate(curve, 0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(curve, 1.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(curve, 2.0f), 0.0f, 1e-6f);  // clamped to the curve's end
}
