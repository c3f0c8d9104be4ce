#include "match/CoinAnimatorSettings.h"

#include <algorithm>
#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void CoinAnimatorSettings::Reflect(TypeBuilder<CoinAnimatorSettings>& t) {
    t.PELLMOOR_FIELD(appearDuration)
        .PELLMOOR_FIELD(disappearDuration)
        .PELLMOOR_FIELD(minMaxY)
        .PELLMOOR_FIELD(maxUnitPower)
        .PELLMOOR_FIELD(yAnimCurve);
}

void CoinAnimatorSettings::OnLoaded() {
    // The top power divides the collector's power: 0 would divide by zero
    // and a negative one would turn the rise upside down.
    if (maxUnitPower <= 0) {
        Log::Error("CoinAnimatorSettings '" + name() + "': maxUnitPower " + std::to_string(maxUnitPower) +
                   " is not above 0; 100 is used");
        maxUnitPower = 100;
    }
}

float CoinAnimatorSettings::GetTargetY(int power) const {
    // A negative power (a minus power-up taken below zero) rises least, not
    // below the lowest height.
    const float t = maxUnitPower > 0
                        ? std::clamp(static_cast<float>(power) / static_cast<float>(maxUnitPower), 0.0f, 1.0f)
                        : 1.0f;
    const float x = yAnimCurve.length() > 0 ? yAnimCurve.Evaluate(t) : t;
    return minMaxY.x * (1.0f - x) + minMaxY.y * x;
}

}  // namespace Pellmoor::Splashfin
