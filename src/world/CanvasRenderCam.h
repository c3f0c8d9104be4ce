#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Canvas;
}

namespace Pellmoor::Splashfin {

// Binds a sky canvas to the main camera when it starts: the canvas's object
// is switched on and the canvas renders in the camera's screen space.
class CanvasRenderCam : public Platform::Behaviour {
    PELLMOOR_OBJECT(CanvasRenderCam, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<CanvasRenderCam>& t);

    Platform::Ref<Platform::Canvas> skyCanvas;

    void Start() override;
};

}  // namespace Pellmoor::Splashfin
