#pragma once
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {

class RectTransform;
class Camera;

PELLMOOR_ENUM(CanvasRenderMode, ScreenSpaceOverlay, ScreenSpaceCamera)

PELLMOOR_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// The root of a UI tree. A root canvas drives its own RectTransform: it
// covers the screen, and its size in canvas units is the screen size divided
// by the scale factor.
//
// Scaling (the scaler's fields live here): with ScaleWithScreenSize the
// factor blends the width ratio and the height ratio to the reference
// resolution (portrait 1080x1920) in log space by matchWidthOrHeight (0: the
// width decides, 1: the height decides); ConstantPixelSize uses scaleFactor.
//
// Overlay canvases are drawn over everything in screen pixels (world units
// of an overlay canvas are pixels, origin bottom-left, so setting a UI
// element's position to a screen point places it there). Camera canvases sit
// planeDistance in front of the camera (worldCamera, else the main camera),
// sized to fill its view, and fall back to overlay when there is no camera.
// Canvases draw in order of sortingOrder (camera canvases before overlay
// ones); within a canvas sibling order is draw order. A Canvas below another
// canvas is part of that canvas' tree (its own settings are not used).
class Canvas : public Behaviour {
    PELLMOOR_OBJECT(Canvas, Behaviour)
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int32_t sortingOrder = 0;
    float planeDistance = 100.0f;
    Ref<Camera> worldCamera;
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;

    static void Reflect(TypeBuilder<Canvas>& t);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Pixels per canvas unit.
    float effectiveScaleFactor() const;
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // True when the canvas draws in front of a camera this frame.
    bool usesCamera() const;

    // Places the root rectangle for the current screen (the UI system calls
    // it every frame).
    void UpdateRootRect();

    // Fills `out` with the enabled root canvases in draw order.
    static void RootCanvases(std::vector<Canvas*>& out);
    // Runs the UI's layout pass now (sizes, layout groups, rect transforms).
    static void ForceUpdateCanvases();

private:
    uint64_t _enableOrder = 0;
};

}  // namespace Pellmoor::Platform
