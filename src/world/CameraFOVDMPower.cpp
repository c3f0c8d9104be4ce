/*
 * Drives the main camera's view in two stages that share _fieldOfViewTarget: Update turns the
 * agent's power into a target, and FixedUpdate eases the camera towards it. Until SetUnitPower
 * supplies a source, the target is the minFieldOfView taken in Start.
 */
#include "world/CameraFOVDMPower.h"

#include <algorithm>
#include <string>

#include "match/DeathMatchAgentPower.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void CameraFOVDMPower::Reflect(TypeBuilder<CameraFOVDMPower>& t) {
    t.PELLMOOR_FIELD(minFieldOfView)
        .PELLMOOR_FIELD(maxFieldOfView)
        .PELLMOOR_FIELD(valueSpeed)
        .PELLMOOR_FIELD(maxPower);
}

void CameraFOVDMPower::SetUnitPower(DeathMatchAgentPower* power) { _agentPower = Ref<DeathMatchAgentPower>(power); }

void CameraFOVDMPower::ValidateSettings() {
    if (maxPower > 0) return;
    Log::Error("CameraFOVDMPower '" + name() + "': maxPower must be above 0 (" + std::to_string(maxPower) +
               "); using " + std::to_string(kDefaultMaxPower));
    maxPower = kDefaultMaxPower;
}

void CameraFOVDMPower::Awake() { ValidateSettings(); }

void CameraFOVDMPower::Start() {
    _mainCamera = Ref<Camera>(Camera::main());
    _fieldOfViewTarget = minFieldOfView;
}

void CameraFOVDMPower::Update() {
    if (!_agentPower) return;
    // Checked again because maxPower can change after Awake, and it is the divisor below.
    if (maxPower <= 0) ValidateSettings();
    const float x = static_cast<float>(_agentPower->GetPower()) / static_cast<float>(maxPower);
    // With the defaults, power 50 gives x = 0.5 and a target of 70; power 150 gives 110.
    _fieldOfViewTarget = maxFieldOfView * x + minFieldOfView * (1.0f - x);
}

void CameraFOVDMPower::FixedUpdate() {
    if (!_mainCamera) return;
    // Each step closes a share of the remaining gap, 0.3 x 0.02 = 0.006 of it for a 0.02 s step;
    // the clamp keeps a large valueSpeed from overshooting.
    _mainCamera->fieldOfView = Mathf::Lerp(_mainCamera->fieldOfView, _fieldOfViewTarget,
                                           Mathf::Clamp01(valueSpeed * Time::fixedDeltaTime()));
}

}  // namespace Pellmoor::Splashfin
