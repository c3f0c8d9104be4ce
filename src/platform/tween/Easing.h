#pragma once
#include "platform/core/FieldTypes.h"

namespace Pellmoor::Platform {

class AnimationCurve;

// The standard Penner easings. Unset stands for "the default ease" (see
// Tweens::defaultEase) wherever a tween option takes an ease.
PELLMOOR_ENUM(Ease,
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
)

// Easing functions over normalised time: Evaluate(ease, 0) is 0 and
// Evaluate(ease, 1) is 1 for every ease; Back and Elastic overshoot in between.
class Easing final {
public:
    Easing() = delete;

    // The classic overshoot of the Back eases.
    static constexpr float kDefaultOvershoot = 1.70158f;

    // t is clamped to 0..1. `overshootOrAmplitude` is the Back overshoot or
    // the Elastic amplitude; `period` is the Elastic period in normalised time
    // (0 picks the classic 0.3, or 0.45 for InOutElastic). Unset reads as OutQuad.
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);
    // A custom ease: the curve is read over 0..1 (its value at 0 and 1 is what
    // the tween shows at its start and end).
    static float Evaluate(const AnimationCurve& curve, float t);
};

}  // namespace Pellmoor::Platform
