#pragma once
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Pellmoor::Platform {

class Canvas;
class RectTransform;

// Conversions between screen pixels (origin bottom-left) and UI elements,
// for overlay canvases (world units are pixels) and camera canvases (through
// the canvas' camera). Elements may be rotated in 3D: the screen point is
// projected onto the element's plane.
class RectTransformUtility {
public:
    // The point of the element's plane under a screen point; false when the
    // plane is seen edge-on or behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector3& world);
    // The same point in the element's local space (origin at its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    // Where a world point of a UI element appears on the screen.
    static Vector2 WorldToScreenPoint(const RectTransform* rect, const Vector3& world);
};

}  // namespace Pellmoor::Platform
