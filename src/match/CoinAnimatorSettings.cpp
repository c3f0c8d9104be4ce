#include "match/CoinAnimatorSettings.h"

#include <algorithm>

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(CoinAnimatorSettings)

void CoinAnimatorSettings::Reflect(TypeBuilder<CoinAnimatorSettings>& t) {
    t.Field("appearDuration", &CoinAnimatorSettings::appearDuration)
        .Field("disappearDuration", &CoinAnimatorSettings::disappearDuration)
        .Field("minMaxY", &CoinAnimatorSettings::minMaxY)
        .Field("maxUnitPower", &CoinAnimatorSettings::maxUnitPower)
        .Field("yAnimCurve", &CoinAnimatorSettings::yAnimCurve);
}

float CoinAnimatorSettings::GetTargetY(int power) const {
    // A table without a top power reads every collector as the strongest.
    const float t = maxUnitPower > 0 ? std::min(static_cast<float>(power) / static_cast<float>(maxUnitPower), 1.0f)
                                     : 1.0f;
    const float x = yAnimCurve.length() > 0 ? yAnimCurve.Evaluate(t) : t;
    return minMaxY.x * (1.0f - x) + minMaxY.y * x;
}

}  // namespace Pellmoor::Splashfin
