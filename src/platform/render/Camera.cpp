/*
 * Turns a camera's placement and lens settings into matrices, and converts points between world,
 * viewport and screen space. Going from world to screen uses the cached matrices of
 * CurrentProjection, while the way back is worked out directly from the field of view or
 * orthographic size in ViewportToCameraSpace. Both directions have to use the same limits and the
 * same aspect, or a round trip would drift. A list shared by all cameras records the enabled ones
 * in the order they were enabled, and main and allCameras read from it.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/Window.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

namespace {
// Never destroyed: cameras may outlive static destruction at exit.
std::vector<Camera*>& Enabled() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}
int g_virtualWidth = 540;
int g_virtualHeight = 960;
}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.PELLMOOR_FIELD(clearFlags)
        .PELLMOOR_FIELD(backgroundColor)
        .PELLMOOR_FIELD(fieldOfView)
        .PELLMOOR_FIELD(nearClipPlane)
        .PELLMOOR_FIELD(farClipPlane)
        .PELLMOOR_FIELD(depth)
        .PELLMOOR_FIELD(orthographic)
        .PELLMOOR_FIELD(orthographicSize)
        .PELLMOOR_FIELD(cullingMask);
}

// The list holds plain pointers, so a camera destroyed without a prior OnDisable has to leave it
// here, or main would follow a dangling pointer.
Camera::~Camera() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Camera::OnEnable() {
    auto& list = Enabled();
    // A repeated enable adds nothing and keeps the camera's earlier place in the list.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
    const auto& list = Enabled();
    for (Camera* c : list)
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
    return list.empty() ? nullptr : list.front();
}

// Returns a copy, so enabling or disabling cameras while walking the result does not disturb the
// walk. The pointers are not owned and must not outlive their cameras. The stable sort keeps
// cameras of equal depth in the order of enabling.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = Enabled();
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::pixelWidth() const {
    // At least one pixel, since a window of zero height would otherwise make aspect divide by
    // zero.
    if (Window* w = Window::Get()) return std::max(1, w->width());
    return g_virtualWidth;
}

int Camera::pixelHeight() const {
    if (Window* w = Window::Get()) return std::max(1, w->height());
    return g_virtualHeight;
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

void Camera::SetVirtualScreenSize(int width, int height) {
    g_virtualWidth = std::max(1, width);
    g_virtualHeight = std::max(1, height);
}
int Camera::virtualScreenWidth() { return g_virtualWidth; }
int Camera::virtualScreenHeight() { return g_virtualHeight; }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::CameraView(t->position(), t->rotation());
}

Matrix4x4 Camera::cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
    // Near is held above zero and far at least 1e-4 beyond it, because equal planes would divide
    // by zero in the projection. With near 0.3 and far 0.1, far becomes 0.3001.
    const float n = nearClipPlane > 1e-5f ? nearClipPlane : 1e-5f;
    const float f = farClipPlane > n + 1e-4f ? farClipPlane : n + 1e-4f;
    if (orthographic) {
        // Half extents: size 5 on a 540 x 960 screen has aspect 0.5625, so the view spans
        // -2.8125..2.8125 across and -5..5 up.
        const float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, n, f);
    }
    const float fov = Mathf::Clamp(fieldOfView, 1e-3f, 179.0f);
    return Matrix4x4::Perspective(fov, aspect(), n, f);
}

// Rebuilds both matrices when the transform's stamp, a lens value or the screen size differs from
// the cached copy. A new setting that affects either matrix must be added to the comparison and to
// the copies below it. The reference points into the camera and its contents change on a later
// rebuild; as the method writes through a mutable member, two threads must not project with one
// camera at once.
const Camera::Projection& Camera::CurrentProjection() const {
    Projection& p = _projection;
    const uint32_t stamp = transform()->changeStamp();
    const int width = pixelWidth(), height = pixelHeight();
    if (p.stamp != stamp || p.fieldOfView != fieldOfView || p.nearClip != nearClipPlane ||
        p.farClip != farClipPlane || p.orthographic != orthographic || p.orthographicSize != orthographicSize ||
        p.width != width || p.height != height) {
        p.stamp = stamp;
        p.fieldOfView = fieldOfView;
        p.nearClip = nearClipPlane;
        p.farClip = farClipPlane;
        p.orthographic = orthographic;
        p.orthographicSize = orthographicSize;
        p.width = width;
        p.height = height;
        p.view = worldToCameraMatrix();
        p.projection = projectionMatrix();
    }
    return p;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Projection& p = CurrentProjection();
    const Vector3 eye = p.view.MultiplyPoint3x4(position);
    const Vector4 clip = p.projection * Vector4(eye, 1.0f);
    float w = clip.w;
    // Keeps the divide finite for points in the plane of the camera, with the sign of w preserved.
    if (std::fabs(w) < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f;
    // Maps -1..1 to 0..1 and turns eye z into distance ahead: an eye point (0, 0, -10) gives (0.5,
    // 0.5, 10). Behind a perspective camera w is negative, which mirrors x and y, so callers must
    // check z before using them.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
    return {p.x * static_cast<float>(pixelWidth()), p.y * static_cast<float>(pixelHeight()), p.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
    return {p.x / static_cast<float>(pixelWidth()), p.y / static_cast<float>(pixelHeight()), p.z};
}

// Undoes the projection by scaling with the half extent of the view at distance v.z. With a 60
// degree field of view and aspect 0.5625, viewport (1, 0.5) at z 10 gives x = 10 * 0.577 * 0.5625,
// about 3.25, and y = 0. An orthographic view has the same extent at any distance, so z does not
// enter x and y there.
Vector3 Camera::ViewportToCameraSpace(const Vector3& v) const {
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    const float tanHalf = std::tan(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    return {nx * v.z * tanHalf * aspect(), ny * v.z * tanHalf, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    const Transform* t = transform();
    // Rotation and position are applied by hand so that the object's scale stays out of the
    // result.
    return t->position() + t->rotation() * ViewportToCameraSpace(position);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

// The z of the given point is ignored. Orthographic rays run parallel along the camera's forward
// axis and differ in origin; perspective rays spread out, and since nearPoint is measured from the
// camera, rotating it gives the direction as well as the origin offset.
Ray Camera::ViewportPointToRay(const Vector3& position) const {
    const Transform* t = transform();
    const Quaternion rot = t->rotation();
    // The same lower limit as in projectionMatrix, so rays start on the near plane that is really
    // used for drawing.
    const float n = nearClipPlane > 1e-5f ? nearClipPlane : 1e-5f;
    const Vector3 nearPoint = ViewportToCameraSpace({position.x, position.y, n});
    if (orthographic) return Ray(t->position() + rot * nearPoint, rot * Vector3::forward());
    return Ray(t->position() + rot * nearPoint, rot * nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace Pellmoor::Platform
