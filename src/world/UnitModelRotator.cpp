/*
 * Turns horizontal drag distance into yaw added to the model's local angles; vertical movement is
 * ignored.
 */
#include "world/UnitModelRotator.h"

#include "platform/core/FieldTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/Window.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
int ScreenWidth() {
    // Without a window, or with one of zero width, the camera's virtual width stands in.
    if (Window* window = Window::Get(); window && window->width() > 0) return window->width();
    return Camera::virtualScreenWidth();
}
}  // namespace

void UnitModelRotator::Reflect(TypeBuilder<UnitModelRotator>& t) {
    t.PELLMOOR_FIELD(objectToRotate)
        .PELLMOOR_FIELD(startRotation);
}

void UnitModelRotator::OnEnable() {
    if (objectToRotate) objectToRotate->SetEulerAngles(startRotation);
}

void UnitModelRotator::OnDrag(PointerEventData& data) {
    const float dx = data.delta.x;
    if (dx == 0.0f) return;
    const int width = ScreenWidth();
    if (width <= 0) return;
    // On a screen 720 wide, a drag of 180 to the right gives -360 * 180 / 720 = -90 degrees.
    ApplyRotation({0.0f, -360.0f * dx / static_cast<float>(width), 0.0f});
}

void UnitModelRotator::ApplyRotation(const Vector3& angles) {
    if (!objectToRotate) return;
    objectToRotate->SetLocalEulerAngles(objectToRotate->localEulerAngles() + angles);
}

}  // namespace Pellmoor::Splashfin
