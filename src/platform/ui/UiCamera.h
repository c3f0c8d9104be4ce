#pragma once
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Pellmoor::Platform {

class Camera;

// What the UI needs of a camera for camera-space canvases: its placement and
// projection, and screen <-> world through it (screen pixels, origin
// bottom-left, as the camera sees them).
struct UiCamera {
    const Camera* camera = nullptr;
    bool valid = false;
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;

    // The given camera when enabled, else the main camera; invalid when there is none.
    static UiCamera For(const Camera* camera);

    Vector3 forward() const { return rotation * Vector3::forward(); }
    // Height of the view in world units at a distance in front of the camera.
    float ViewHeightAt(float distance) const;
    Matrix4x4 viewProjection() const;
    void ScreenRay(Vector2 screenPoint, Vector3& origin, Vector3& direction) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
};

}  // namespace Pellmoor::Platform
