#pragma once
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector2.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// Timings of the arena pickups' animations and how high a pickup's value
// object rises on a win, by the collector's power.
class CoinAnimatorSettings : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(CoinAnimatorSettings, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<CoinAnimatorSettings>& t);

    float appearDuration = 0.5f;
    float disappearDuration = 0.75f;
    Platform::Vector2 minMaxY{5.0f, 12.0f};  // rise for the lowest and the highest power
    int maxUnitPower = 100;                 // power at and above which the rise is highest
    Platform::AnimationCurve yAnimCurve;    // over [0, 1]; linear when it has no keys

    // A top power of 0 or less is logged and replaced by 100.
    void OnLoaded() override;
    // The rise for a collector of `power` (clamped to 0..maxUnitPower).
    float GetTargetY(int power) const;
    float AppearDuration() const { return appearDuration; }
    float DisappearDuration() const { return disappearDuration; }
};

}  // namespace Pellmoor::Splashfin
