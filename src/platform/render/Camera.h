#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Platform {

// What a camera does with the frame before it draws.
PELLMOOR_ENUM(CameraClearFlags, SolidColor, Depth, Nothing)

// A view into the scene. The camera looks down its object's +Z with +Y up
// (left-handed world); its scale is ignored. Screen points are in pixels with
// the origin at the bottom left; viewport points run 0..1. The z of a screen
// or viewport point is the distance in front of the camera in world units
// (negative behind it).
//
// Enabled cameras draw in order of depth, each over the frame of the ones
// before. Without a window the screen is a virtual one (540 x 960 unless set),
// so projections work headless.
class Camera : public Behaviour {
    PELLMOOR_OBJECT(Camera, Behaviour)
public:
    Camera() = default;
    ~Camera() override;
    static void Reflect(TypeBuilder<Camera>& t);

    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.62f, 0.84f, 0.96f, 1.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    int cullingMask = -1;           // layers drawn, one bit per layer

    // The enabled camera whose object is tagged "MainCamera", else the first
    // enabled camera; null when there is none.
    static Camera* main();
    // Enabled cameras in order of depth (then of enabling).
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // The screen size cameras use when no window is open.
    static void SetVirtualScreenSize(int width, int height);
    static int virtualScreenWidth();
    static int virtualScreenHeight();

    // World to OpenGL eye space (the eye looks down -Z there).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // A ray from the near plane through the point, away from the camera.
    Ray ViewportPointToRay(const Vector3& position) const;
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ScreenPointToRay(const Vector2& position) const { return ScreenPointToRay(Vector3(position, 0.0f)); }

    void OnEnable() override;
    void OnDisable() override;

private:
    // The camera-space point (+Z forward) for a viewport point at distance z.
    Vector3 ViewportToCameraSpace(const Vector3& viewport) const;

    // World to clip space, kept for as long as the placement and the lens
    // stay the same (many points are projected per frame, e.g. markers).
    struct Projection {
        uint32_t stamp = 0;  // transform stamps start at 1
        float fieldOfView = 0, nearClip = 0, farClip = 0, orthographicSize = 0;
        bool orthographic = false;
        int width = 0, height = 0;
        Matrix4x4 view, projection;
    };
    const Projection& CurrentProjection() const;
    mutable Projection _projection;
};

}  // namespace Pellmoor::Platform
