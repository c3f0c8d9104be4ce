/*
 * Snapshots a camera's placement and lens for the UI and converts between screen and world. The
 * copied values don't follow the camera later, while the matrix and the point conversions ask the
 * camera itself, so it must outlive the struct. With no camera, screen pixels count as world
 * units.
 */
#include "platform/ui/UiCamera.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

UiCamera UiCamera::For(const Camera* camera) {
    UiCamera c;
    if (!camera || !camera->isActiveAndEnabled()) camera = Camera::main();
    if (!camera) return c;
    c.camera = camera;
    c.valid = true;
    c.position = camera->transform()->position();
    c.rotation = camera->transform()->rotation();
    c.fieldOfView = camera->fieldOfView;
    c.nearClip = camera->nearClipPlane;
    c.farClip = camera->farClipPlane;
    c.orthographic = camera->orthographic;
    c.orthographicSize = camera->orthographicSize;
    return c;
}

float UiCamera::ViewHeightAt(float distance) const {
    if (orthographic) return 2.0f * orthographicSize;
    // Height is 2 * distance * tan(half the angle): 90 degrees at distance 10 gives 20. The clamp
    // stays clear of 180 degrees, where the tangent has no bound.
    return 2.0f * distance * std::tan(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f) * 0.5f * Mathf::Deg2Rad);
}

Matrix4x4 UiCamera::viewProjection() const {
    if (!camera) return Matrix4x4::identity();
    return camera->projectionMatrix() * camera->worldToCameraMatrix();
}

void UiCamera::ScreenRay(Vector2 screenPoint, Vector3& origin, Vector3& direction) const {
    if (!camera) {
        origin = {screenPoint.x, screenPoint.y, 0.0f};
        direction = Vector3::forward();
        return;
    }
    Ray ray = camera->ScreenPointToRay(screenPoint);
    origin = ray.origin;
    direction = ray.direction;
}

Vector3 UiCamera::WorldToScreenPoint(const Vector3& world) const {
    return camera ? camera->WorldToScreenPoint(world) : world;
}

}  // namespace Pellmoor::Platform
