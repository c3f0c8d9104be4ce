#pragma once
#include "platform/assets/EventList.h"
#include "platform/ui/Selectable.h"

namespace Pellmoor::Platform {

class Graphic;

// An on/off switch: a click flips isOn and raises onValueChanged with the
// new value; `graphic` (the check mark) is shown only while on.
class Toggle : public Selectable, public IPointerClickHandler {
    PELLMOOR_OBJECT(Toggle, Selectable)
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    EventListOf<bool> onValueChanged;

    static void Reflect(TypeBuilder<Toggle>& t);

    void Start() override;
    void OnPointerClick(PointerEventData& data) override;

    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

private:
    void ShowGraphic();
};

}  // namespace Pellmoor::Platform
