/*
 * Maps a power to a speed or a search radius by blending between a minimum and a maximum. Both
 * getters share GetValueByPower and differ only in their limits and curve.
 */
#include "match/DeathMatchAgentPowerData.h"

#include <algorithm>
#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchAgentPowerData::Reflect(TypeBuilder<DeathMatchAgentPowerData>& t) {
    t.PELLMOOR_FIELD(maxPower)
        .PELLMOOR_FIELD(changeSpeed)
        .PELLMOOR_FIELD(minSpeed)
        .PELLMOOR_FIELD(maxSpeed)
        .PELLMOOR_FIELD(speedCurve)
        .PELLMOOR_FIELD(minFOVRadius)
        .PELLMOOR_FIELD(maxFOVRadius)
        .PELLMOOR_FIELD(fovCurve);
}

void DeathMatchAgentPowerData::OnLoaded() {
    if (maxPower > 0) return;
    Log::Error("DeathMatchAgentPowerData '" + name() + "': maxPower must be above 0 (" + std::to_string(maxPower) +
               "); using " + std::to_string(kDefaultMaxPower));
    maxPower = kDefaultMaxPower;
}

float DeathMatchAgentPowerData::GetValueByPower(float min, float max, const AnimationCurve& curve, int power) const {
    // A maxPower set to 0 or less by code reads as the default.
    const int top = maxPower > 0 ? maxPower : kDefaultMaxPower;
    // Divided as floats, since whole-number division would give 0 for every power below the top.
    // With the default data, power 50 gives t = 0.5, a speed of 5.75 and a radius of 55; power 250
    // is capped at t = 1, so speed 7 and radius 100.
    float t = std::min(static_cast<float>(power) / static_cast<float>(top), 1.0f);
    // The curve's output is not clamped, so a curve that leaves 0 … 1 carries the result past min
    // or max.
    if (curve.length() > 0) t = curve.Evaluate(t);
    return min + (max - min) * t;
}

float DeathMatchAgentPowerData::GetSpeedByPower(int power) const {
    return GetValueByPower(minSpeed, maxSpeed, speedCurve, power);
}

float DeathMatchAgentPowerData::GetFOVRadiusByPower(int power) const {
    return GetValueByPower(minFOVRadius, maxFOVRadius, fovCurve, power);
}

}  // namespace Pellmoor::Splashfin
