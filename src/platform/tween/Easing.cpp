/*
 * Turns tween progress into an eased value, either through a formula picked by Ease or by sampling
 * an AnimationCurve. The formula overload settles progress at or beyond the ends first, so the
 * switch sees only values strictly between 0 and 1. The bounce cases all build on OutBounce and
 * the elastic ones on ElasticShape. Elastic and back curves can leave the 0 to 1 range on the way.
 */
#include "platform/tween/Easing.h"

#include <cmath>

#include "platform/math/AnimationCurve.h"

namespace Pellmoor::Platform {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal curvature that meet at 1; each later one is shifted to its own low point
// (0.75, 0.9375, 0.984375). For t = 0.5 the second applies: t becomes about -0.04545 and the
// result is 0.765625.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Amplitude below 1 is raised to 1 (the classic formulation); s is the
// phase shift that makes the curve pass through the end points.
void ElasticShape(float& a, float p, float& s) {
    // The clamp also keeps 1/a within the domain of asin. At a = 1 both branches agree on p/4; for
    // a = 2 and p = 0.3, s is p/12 = 0.025. Both branches set s, so callers may pass it
    // uninitialised.
    if (a < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else {
        s = p / kTwoPi * std::asin(1.0f / a);
    }
}
}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
    // The ends are returned exactly because some formulas miss them: InExpo approaches 2^-10,
    // about 0.001, as t nears 0.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::Unset:
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            // The second half is remapped to run from 0 to 1: t = 0.75 becomes 0.5 and gives
            // 0.875. Both halves meet at 0.5.
            t = 2.0f * t - 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1.0f; return t * t * t + 1.0f;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.0f * t * t * t;
            // Here the second half runs from -1 to 0 instead: t = 0.75 becomes -0.5 and gives
            // 0.9375.
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart: return t * t * t * t;
        // An even power loses the sign of the shifted t, so it is subtracted from 1, where the
        // cubic and quintic forms add.
        case Ease::OutQuart: t -= 1.0f; return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            if (t < 0.5f) return 8.0f * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: t -= 1.0f; return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
        case Ease::InCirc: return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc: t -= 1.0f; return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            if (t < 0.5f) return -0.5f * (std::sqrt(1.0f - 4.0f * t * t) - 1.0f);
            t = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InElastic: {
            // Overshoot serves as the amplitude in the elastic cases, and a period that is not
            // positive selects the default.
            float p = period > 0.0f ? period : 0.3f, a = overshoot, s;
            ElasticShape(a, p, s);
            t -= 1.0f;
            return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            float p = period > 0.0f ? period : 0.3f, a = overshoot, s;
            ElasticShape(a, p, s);
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            float p = period > 0.0f ? period : 0.45f, a = overshoot, s;
            ElasticShape(a, p, s);
            // Now t runs from -1 to 1. The phase shift makes the sine term equal -1/a at t = 0, so
            // both halves meet at 0.5.
            t = 2.0f * t - 1.0f;
            if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.0f;
        }
        // Dips below 0 while t is under overshoot / (overshoot + 1): with overshoot 1, t = 0.25
        // gives -0.03125.
        case Ease::InBack: return t * t * ((overshoot + 1.0f) * t - overshoot);
        case Ease::OutBack: t -= 1.0f; return t * t * ((overshoot + 1.0f) * t + overshoot) + 1.0f;
        case Ease::InOutBack: {
            float s = overshoot * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        }
        // OutBounce mirrored in time and value: t = 0.5 gives 1 - 0.765625 = 0.234375.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f;
            return OutBounce(2.0f * t - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only by an Ease value that has no case above, which then behaves as linear.
    return t;
}

float Easing::Evaluate(const AnimationCurve& curve, float t) {
    // NaN becomes 0 here too, but the ends are not forced to 0 and 1: the curve's own values there
    // are returned.
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return curve.Evaluate(t);
}

}  // namespace Pellmoor::Platform
