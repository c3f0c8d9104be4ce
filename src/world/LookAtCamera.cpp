/*
 * Turns the object's forward axis towards the camera that was the main one when Start ran; a later
 * change of main camera is not picked up.
 */
#include "world/LookAtCamera.h"

#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LookAtCamera::Start() {
    if (Camera* main = Camera::main()) _camera = Ref<Transform>(main->transform());
}

void LookAtCamera::Update() {
    if (!_camera) return;
    const Vector3 look = _camera->position() - transform()->position();
    // A zero vector has no direction to look along.
    if (look.sqrMagnitude() > 1e-10f) transform()->SetRotation(Quaternion::LookRotation(look));
}

}  // namespace Pellmoor::Splashfin
