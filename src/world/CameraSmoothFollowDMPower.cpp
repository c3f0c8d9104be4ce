#include "world/CameraSmoothFollowDMPower.h"

#include <algorithm>
#include <string>

#include "match/DeathMatchAgentPower.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/Ref.h"
#include "world/SmoothFollow.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void CameraSmoothFollowDMPower::Reflect(TypeBuilder<CameraSmoothFollowDMPower>& t) {
    t.PELLMOOR_FIELD(smoothFollow)
        .PELLMOOR_FIELD(minOffset)
        .PELLMOOR_FIELD(maxOffset)
        .PELLMOOR_FIELD(maxPower)
        .PELLMOOR_FIELD(valueCurve);
}

void CameraSmoothFollowDMPower::SetUnitPower(DeathMatchAgentPower* power) {
    _agentPower = Ref<DeathMatchAgentPower>(power);
}

void CameraSmoothFollowDMPower::ValidateSettings() {
    if (maxPower > 0) return;
    Log::Error("CameraSmoothFollowDMPower '" + name() + "': maxPower must be above 0 (" + std::to_string(maxPower) +
               "); using " + std::to_string(kDefaultMaxPower));
    maxPower = kDefaultMaxPower;
}

void CameraSmoothFollowDMPower::Awake() { ValidateSettings(); }

void CameraSmoothFollowDMPower::Update() {
    if (!_agentPower) return;
    // Code may set the field after waking: checked again rather than divided by.
    if (maxPower <= 0) ValidateSettings();
    const float t =
        std::clamp(static_cast<float>(_agentPower->GetPower()) / static_cast<float>(maxPower), 0.0f, 1.0f);
    SetTarget(valueCurve.length() > 0 ? valueCurve.Evaluate(t) : t);
}

void CameraSmoothFollowDMPower::SetTarget(float lambda) {
    const Vector3 offset = minOffset * (1.0f - lambda) + maxOffset * lambda;
    // Written only when the power moves it: while the power stands still
    // (the lobby) another view, the skins shop's, may set the offset.
    if (_written && offset == _offset) return;
    _offset = offset;
    _written = true;
    if (smoothFollow) smoothFollow->offset = _offset;
}

}  // namespace Pellmoor::Splashfin
