/*
 * Casts a ray from a screen point onto an element's plane and turns the hit into a local point or
 * a containment answer. The queries build on one another: containment asks for the local point,
 * which asks for the world point, and a failure there is passed up as false. The root canvas
 * decides whether the ray goes through a camera or straight along z with pixels as world units.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCamera.h"

namespace Pellmoor::Platform {

namespace {

// The camera of the element's canvas when it draws in front of one.
bool CanvasCamera(const RectTransform* rect, UiCamera& camera) {
    Canvas* canvas = rect->gameObject()->GetComponentInParent<Canvas>(true);
    if (!canvas) return false;
    // A nested canvas follows the render mode and camera of its root.
    canvas = canvas->rootCanvas();
    if (canvas->renderMode != CanvasRenderMode::ScreenSpaceCamera) return false;
    camera = UiCamera::For(canvas->worldCamera.get());
    // Without a valid camera the callers fall back to treating pixels as world units.
    return camera.valid;
}

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector3& world) {
    if (!rect) return false;
    // The plane is taken from the world position and rotation, which are stale until the chain is
    // synced.
    rect->SyncChain();
    Vector3 origin{screenPoint.x, screenPoint.y, 0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    UiCamera camera;
    bool perspective = CanvasCamera(rect, camera);
    if (perspective) camera.ScreenRay(screenPoint, origin, direction);
    Vector3 normal = rect->rotation() * Vector3::forward();
    float denom = Vector3::Dot(direction, normal);
    // The ray runs almost parallel to the plane, and dividing by this would throw the hit far
    // away.
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(rect->position() - origin, normal) / denom;
    // Without a camera the ray starts at z = 0 and the element may lie on either side of it, so a
    // negative t is a valid hit there.
    if (perspective && t <= 0.0f) return false;
    world = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world)) return false;
    local = rect->InverseTransformPoint(world).ToVector2();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    // Tested in local space, where the rectangle is axis-aligned however the element is turned or
    // scaled.
    return rect->rect().Contains(local, true);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const RectTransform* rect, const Vector3& world) {
    UiCamera camera;
    if (rect && CanvasCamera(rect, camera)) return camera.WorldToScreenPoint(world).ToVector2();
    return world.ToVector2();
}

}  // namespace Pellmoor::Platform
