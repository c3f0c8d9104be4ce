#include "world/CameraFieldOfViewUpdate.h"

#include <algorithm>

#include "match/InputControls.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void CameraFieldOfViewUpdate::Reflect(TypeBuilder<CameraFieldOfViewUpdate>& t) {
    t.PELLMOOR_FIELD(minFieldOfView)
        .PELLMOOR_FIELD(maxFieldOfView)
        .PELLMOOR_FIELD(valueSpeed)
        .PELLMOOR_FIELD(inputControls);
}

void CameraFieldOfViewUpdate::Start() {
    _mainCamera = Ref<Camera>(Camera::main());
    _fieldOfViewTarget = minFieldOfView;
}

// A diagonal stick (or keys) can give an input longer than 1: the blend is
// held at the full width rather than pushed past maxFieldOfView.
void CameraFieldOfViewUpdate::Update() {
    if (!inputControls) return;
    const float m = std::min(1.0f, inputControls->GetInput().magnitude());
    _fieldOfViewTarget = (1.0f - m) * minFieldOfView + m * maxFieldOfView;
}

void CameraFieldOfViewUpdate::FixedUpdate() {
    if (!_mainCamera) return;
    _mainCamera->fieldOfView = Mathf::Lerp(_mainCamera->fieldOfView, _fieldOfViewTarget,
                                           Mathf::Clamp01(valueSpeed * Time::fixedDeltaTime()));
}

}  // namespace Pellmoor::Splashfin
