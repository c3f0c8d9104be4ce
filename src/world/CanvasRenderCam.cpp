/*
 * One-time setup that switches a canvas on and hands it to the main camera; without a canvas it
 * does nothing.
 */
#include "world/CanvasRenderCam.h"

#include "platform/core/FieldTypes.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void CanvasRenderCam::Reflect(TypeBuilder<CanvasRenderCam>& t) { t.PELLMOOR_FIELD(skyCanvas); }

void CanvasRenderCam::Start() {
    if (!skyCanvas) return;
    skyCanvas->gameObject()->SetActive(true);
    skyCanvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    // The main camera is looked up once, here; a later change of main camera is not followed.
    skyCanvas->worldCamera = Ref<Camera>(Camera::main());
}

}  // namespace Pellmoor::Splashfin
