#pragma once
#include "platform/core/FieldTypes.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventSystem.h"

namespace Pellmoor::Platform {

class RectTransform;

PELLMOOR_ENUM(AxisOptions, Both, Horizontal, Vertical)

// The on-screen joystick. Its own rectangle is the touch area (it needs a
// raycast-target graphic, a transparent image will do). A press anywhere in
// the area puts the background there (floating; otherwise the background
// stays put) and shows it; dragging moves the handle up to handleRange
// canvas units from the centre and gives the axes: the offset divided by
// the range, no longer than 1, zero inside the dead zone (0..1). Releasing
// zeroes the axes and hides the background unless alwaysVisible. Only the
// finger (or mouse button) that pressed it steers it.
//
// While no pointer steers it the keyboard (WASD, arrows) and a game
// controller's left stick feed the same axes (Input::moveAxes: diagonals
// normalised, length at most 1). axisOptions limits the axes; snapX/snapY
// make Horizontal()/Vertical() snap to -1, 0 or 1 (8 directions).
class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
    PELLMOOR_OBJECT(Joystick, Behaviour)
public:
    float handleRange = 150.0f;
    float deadZone = 0.1f;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    bool floating = true;
    bool alwaysVisible = false;
    bool keyboardInput = true;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;

    static void Reflect(TypeBuilder<Joystick>& t);

    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    // The axes, -1..1 each, (x, y) no longer than 1; snapped per axis when
    // snapX/snapY are on.
    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const;
    // The axes before snapping.
    Vector2 rawInput() const { return _input; }
    bool isDragging() const { return _pointerId != kNoPointer; }
    // Snapping of one axis value given the whole input (the 8-way rule).
    float SnapFloat(float value, AxisOptions snapAxis) const;
    // Releases the stick (zero input, background hidden unless alwaysVisible).
    void ResetStick();

private:
    static constexpr int kNoPointer = -1000;
    Vector2 Limit(Vector2 v) const;
    void SetFromPointer(Vector2 screenPoint);
    void ShowBackground(bool visible);

    Vector2 _input;
    int _pointerId = kNoPointer;
    Vector2 _centre;          // background centre in the joystick's local space
    Vector2 _restPosition;    // the background's anchored position at start
    bool _restKnown = false;
};

}  // namespace Pellmoor::Platform
