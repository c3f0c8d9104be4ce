#include "world/CanvasRenderCam.h"

#include "platform/assets/FieldTypes.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(CanvasRenderCam)

void CanvasRenderCam::Reflect(TypeBuilder<CanvasRenderCam>& t) { t.Field("skyCanvas", &CanvasRenderCam::skyCanvas); }

void CanvasRenderCam::Start() {
    if (!skyCanvas) return;
    skyCanvas->gameObject()->SetActive(true);
    skyCanvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    skyCanvas->worldCamera = Ref<Camera>(Camera::main());
}

}  // namespace Pellmoor::Splashfin
