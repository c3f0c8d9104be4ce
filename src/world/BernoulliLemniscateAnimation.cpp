/*
 * Moves the object along a figure eight by advancing an angle each frame and computing x and y
 * from it.
 */
#include "world/BernoulliLemniscateAnimation.h"

#include <cmath>
#include <numbers>

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void BernoulliLemniscateAnimation::Reflect(TypeBuilder<BernoulliLemniscateAnimation>& t) {
    t.PELLMOOR_FIELD(animateOnStart)
        .PELLMOOR_FIELD(yScale)
        .PELLMOOR_FIELD(xScale)
        .PELLMOOR_FIELD(innerRadiusSpeedFactor);
}

void BernoulliLemniscateAnimation::Start() { _animate = animateOnStart; }

void BernoulliLemniscateAnimation::Update() {
    if (!_animate) return;
    constexpr float pi = std::numbers::pi_v<float>;
    // The two arms of the eight cross at pi/2 and 3 pi/2, where x and y are both 0; each window
    // reaches pi/4 to either side.
    const bool crossing = (_time >= pi / 4 && _time <= 3 * pi / 4) || (_time >= 5 * pi / 4 && _time <= 7 * pi / 4);
    const float factor = crossing ? innerRadiusSpeedFactor : 1.0f;
    _time += factor * Time::deltaTime();
    // Subtracting a turn instead of resetting to 0 keeps the overshoot, so the motion does not
    // jump.
    if (_time > 2 * pi) _time -= 2 * pi;
    // At angle 0 this is 2 / (3 - 1) = 1, so x is the full xScale; at pi/2 it is 0.5.
    const float c = 2.0f / (3.0f - std::cos(2.0f * _time));
    Vector3 p = transform()->localPosition();
    p.x = xScale * c * std::cos(_time);
    p.y = yScale * c * std::sin(2.0f * _time);
    transform()->SetLocalPosition(p);
}

}  // namespace Pellmoor::Splashfin
