#pragma once
#include "platform/math/AnimationCurve.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// How power drives an agent's base speed and its bots' search radius.
// Both grow from their value at power 0 to their value at `maxPower`, along
// an optional curve on 0 … 1 (an empty curve means a straight line).
class DeathMatchAgentPowerData : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(DeathMatchAgentPowerData, Platform::ScriptableObject)
public:
    static constexpr int kDefaultMaxPower = 100;

    static void Reflect(Platform::TypeBuilder<DeathMatchAgentPowerData>& t);

    int maxPower = kDefaultMaxPower;
    bool changeSpeed = false;
    float minSpeed = 4.5f;
    float maxSpeed = 7.0f;
    Platform::AnimationCurve speedCurve;
    float minFOVRadius = 10.0f;
    float maxFOVRadius = 100.0f;
    Platform::AnimationCurve fovCurve;

    // A maxPower of 0 or less is refused (logged) and the default kept.
    void OnLoaded() override;

    float GetSpeedByPower(int power) const;
    float GetFOVRadiusByPower(int power) const;
    // min + (max − min) × curve(min(power / maxPower, 1)), in floating point.
    float GetValueByPower(float min, float max, const Platform::AnimationCurve& curve, int power) const;
    bool ChangeSpeed() const { return changeSpeed; }
};

}  // namespace Pellmoor::Splashfin
