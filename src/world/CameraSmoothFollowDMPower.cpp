#include "world/CameraSmoothFollowDMPower.h"

#include <algorithm>

#include "match/DeathMatchAgentPower.h"
#include "platform/assets/FieldTypes.h"
#include "world/SmoothFollow.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(CameraSmoothFollowDMPower)

void CameraSmoothFollowDMPower::Reflect(TypeBuilder<CameraSmoothFollowDMPower>& t) {
    t.Field("smoothFollow", &CameraSmoothFollowDMPower::smoothFollow)
        .Field("minOffset", &CameraSmoothFollowDMPower::minOffset)
        .Field("maxOffset", &CameraSmoothFollowDMPower::maxOffset)
        .Field("maxPower", &CameraSmoothFollowDMPower::maxPower)
        .Field("valueCurve", &CameraSmoothFollowDMPower::valueCurve);
}

void CameraSmoothFollowDMPower::SetUnitPower(DeathMatchAgentPower* power) {
    _agentPower = Ref<DeathMatchAgentPower>(power);
}

void CameraSmoothFollowDMPower::Update() {
    if (!_agentPower) return;
    const float t = maxPower > 0 ? std::clamp(static_cast<float>(_agentPower->GetPower()) /
                                                  static_cast<float>(maxPower),
                                              0.0f, 1.0f)
                                 : 1.0f;
    const float lambda = valueCurve.length() > 0 ? valueCurve.Evaluate(t) : t;
    _offset = minOffset * (1.0f - lambda) + maxOffset * lambda;
    if (smoothFollow) smoothFollow->offset = _offset;
}

}  // namespace Pellmoor::Splashfin
