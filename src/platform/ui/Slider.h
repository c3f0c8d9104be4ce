#pragma once
#include "platform/assets/EventList.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"

namespace Pellmoor::Platform {

class RectTransform;

// A horizontal slider: a value from 0 to 1 set by pressing or dragging along
// its rectangle, or, while it has the keyboard focus, by the left and right
// keys (or the d-pad) in steps of `step`. The fill rectangle's right anchor
// follows the value. onValueChanged is raised for every change.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
    PELLMOOR_OBJECT(Slider, Selectable)
public:
    float value = 1.0f;
    float step = 0.1f;
    Ref<RectTransform> fillRect;
    EventListOf<float> onValueChanged;

    static void Reflect(TypeBuilder<Slider>& t);

    void Start() override;
    // Values outside 0..1 are held at the ends; one that is not a number is ignored.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // A step left (-1) or right (+1).
    void Step(int direction);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void SetFromScreen(Vector2 screenPoint);
    void ShowValue();
};

}  // namespace Pellmoor::Platform
